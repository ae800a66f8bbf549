// CMake's emulator for the tests built for the web (scripts/web.sh), as Wine is for the Windows
// build: runs one test program under Node.js with its arguments and exits with its status.
// The program must be linked with EXIT_RUNTIME, so that the status of main() reaches onExit.
"use strict";
const path = require("path");

const [program, ...programArguments] = process.argv.slice(2);
if (!program) {
    console.error("usage: node run-in-node.js PROGRAM.js [ARGUMENT...]");
    process.exit(2);
}
// Qt's core asks the browser for the user's languages; Node.js before version 21 has no
// navigator to ask, so the runner gives the one a French browser would.
globalThis.navigator ??= { language: "fr-FR", languages: ["fr-FR", "fr"] };

// Qt builds every program as a module whose one export starts it.
const start = require(path.resolve(program));
let exited = false;
start({
    arguments: programArguments,
    onExit(status) {
        exited = true;
        process.exitCode = status;
    },
}).catch((error) => {
    // A program that exits throws its exit status up to here; anything else is a failure.
    if (!exited) {
        console.error(`FAIL: ${program} stopped: ${error?.message ?? error}`);
        process.exitCode = 1;
    }
});
process.on("exit", () => {
    if (!exited) {
        console.error(`FAIL: ${program} stopped before the end of main()` +
            (process.exitCode ? ` (status ${process.exitCode})` : ""));
        process.exitCode = 1;
    }
});
