// Starts ZAV in the page: downloads zav.wasm with a progress bar, hands the page's screen
// element to Qt and runs the program; when that cannot be done, says why in French.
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

// Reads a response to its end, showing on the progress bar how many bytes have come.
async function zavReadWithProgress(response) {
    const progress = document.getElementById("progress");
    const message = document.getElementById("message");
    const chunks = [];
    let received = 0;
    const reader = response.body.getReader();
    for (;;) {
        const { done, value } = await reader.read();
        if (done) {
            break;
        }
        chunks.push(value);
        received += value.length;
        progress.value = Math.min(received, zavWasmBytes);
        message.textContent = `Chargement de ZAV… ${zavMegabytes(received)} sur ${zavMegabytes(zavWasmBytes)}`;
    }
    const bytes = new Uint8Array(received);
    let offset = 0;
    for (const chunk of chunks) {
        bytes.set(chunk, offset);
        offset += chunk.length;
    }
    return bytes;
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
                (async () => {
                    let bytes;
                    try {
                        const response = await fetch("zav.wasm");
                        if (!response.ok) {
                            throw new Error(`erreur HTTP ${response.status}`);
                        }
                        bytes = await zavReadWithProgress(response);
                    } catch (error) {
                        zavShowFailure(zavLoadFailureText("zav.wasm", error.message));
                        return;
                    }
                    try {
                        const result = await WebAssembly.instantiate(bytes, imports);
                        instantiated(result.instance, result.module);
                    } catch (error) {
                        zavShowFailure(`ZAV n’a pas pu démarrer : ${error.message}`);
                    }
                })();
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
