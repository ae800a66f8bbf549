// Starts ZAV in the page: downloads and compiles zav.wasm with a progress bar, hands the page's
// screen element to Qt and runs the program; when that cannot be done, says why in French.
"use strict";

function zavShowFailure(text) {
    document.getElementById("status").className = "failed";
    document.getElementById("status").hidden = false;
    document.getElementById("message").textContent = text;
}

function zavLoadFailureText(file, detail) {
    return `Le fichier « ${file} » n’a pas pu être chargé${detail ? ` (${detail})` : ""}. ` +
        "Vérifiez que tous les fichiers de ZAV sont sur le serveur, puis rechargez la page.";
}

function zavMegabytes(bytes) {
    return (bytes / 1e6).toLocaleString("fr-FR", { minimumFractionDigits: 1, maximumFractionDigits: 1 }) + " Mo";
}

function zavShowProgress(received) {
    document.getElementById("progress").value = Math.min(received, zavWasmBytes);
    document.getElementById("message").textContent =
        `Chargement de ZAV… ${zavMegabytes(received)} sur ${zavMegabytes(zavWasmBytes)}`;
}

// The body of a response, passed on unchanged while the progress bar counts its bytes.
function zavCountedBody(response, download) {
    return response.body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
            download.received += chunk.length;
            zavShowProgress(download.received);
            controller.enqueue(chunk);
        },
        flush() {
            download.complete = true;
        },
    }));
}

// Reads a response to its end, showing on the progress bar how many bytes have come.
async function zavReadWithProgress(response, download) {
    return new Uint8Array(await new Response(zavCountedBody(response, download)).arrayBuffer());
}

// Downloads and compiles zav.wasm. Served as application/wasm, it is compiled while it
// downloads; a server that sends another type gets it read whole first, then compiled.
async function zavInstantiate(imports) {
    const download = { received: 0, complete: false };
    try {
        const response = await fetch("zav.wasm");
        if (!response.ok) {
            throw new Error(`erreur HTTP ${response.status}`);
        }
        const type = response.headers.get("Content-Type") ?? "";
        if (typeof WebAssembly.instantiateStreaming === "function" && type.split(";")[0].trim() === "application/wasm") {
            const counted = new Response(zavCountedBody(response, download), { headers: { "Content-Type": type } });
            return await WebAssembly.instantiateStreaming(counted, imports);
        }
        const bytes = await zavReadWithProgress(response, download);
        return await WebAssembly.instantiate(bytes, imports);
    } catch (error) {
        // What broke off the download is a loading failure; the rest is a failure to start.
        throw download.complete ? error : Object.assign(new Error(error.message), { zavLoading: true });
    }
}

async function zavStart() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        zavShowFailure("Ce navigateur ne sait pas exécuter WebAssembly : ZAV ne peut pas s’ouvrir ici. " +
            "Ouvrez cette page avec une version récente de Firefox, Chrome, Edge ou Safari.");
        return;
    }
    const screen = document.getElementById("screen");
    let instance;
    try {
        instance = await zav_entry({
            // Qt's platform plugin reads its screens from here.
            qtContainerElements: [screen],
            noInitialRun: true,
            instantiateWasm(imports, instantiated) {
                zavInstantiate(imports).then(
                    (result) => instantiated(result.instance, result.module),
                    (error) => zavShowFailure(error.zavLoading
                        ? zavLoadFailureText("zav.wasm", error.message)
                        : `ZAV n’a pas pu démarrer : ${error.message}`));
                return {}; // the exports come later, through instantiated()
            },
            onAbort(text) {
                zavShowFailure(`ZAV s’est arrêté sur une erreur : ${text}`);
            },
        });
    } catch (error) {
        zavShowFailure(`ZAV n’a pas pu démarrer : ${error.message ?? error}`);
        return;
    }
    document.getElementById("status").hidden = true;
    try {
        instance.callMain([]);
    } catch (error) {
        // The program's event loop hands control back to the browser by throwing "unwind".
        if (error !== "unwind") {
            zavShowFailure(`ZAV s’est arrêté sur une erreur : ${error.message ?? error}`);
        }
    }
}

window.addEventListener("load", () => {
    if (typeof zav_entry === "function") {
        zavStart();
    }
});
