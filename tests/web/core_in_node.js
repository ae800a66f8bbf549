// The web build's program core (zav.js and zav.wasm, as the page loads them) under Node.js:
// every command's results byte for byte as the desktop's reference texts, the commands the
// constraints dialog offers, the windows the core opens and closes, and numbers no page should
// send ignored; and what the windows are made of, as the staged page carries it, is what the
// program core describes.
//   node core_in_node.js ZAV_JS DESCRIBE_WINDOWS_JS REFERENCE_FOLDER PAGE_FOLDER
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const path = require("path");
const util = require("util");

const [program, describer, references, page] = process.argv.slice(2);
let passed = 0, failed = 0;
function check(what, ok, detail = "") {
    if (ok) {
        passed++;
    } else {
        failed++;
        console.log(`FAIL: ${what}${detail ? ": " + detail : ""}`);
    }
}

const calls = [];
require(path.resolve(program))({
    onRedraw: () => calls.push("redraw"),
    onShowModal: id => calls.push(`show ${id}`),
    onClose: id => calls.push(`close ${id}`),
    onFocusResults: () => calls.push("focus results"),
}).then(core => {
    const json = pointer => JSON.parse(core.UTF8ToString(pointer));
    core._zav_start();
    // The description the page builds its windows from, in index.html.
    const written = /<script type="application\/json" id="zav-windows">(.*?)<\/script>/s
        .exec(fs.readFileSync(path.join(page, "index.html"), "utf8"));
    if (!written) throw new Error("index.html carries no description of the windows");
    const description = JSON.parse(written[1]);
    const items = new Map(description.menus.flatMap(m => m.items.map((item, i) => [item.name, {...item, menu: m, index: i}])));
    const offered = name => {
        const item = items.get(name);
        const state = json(core._zav_state());
        return state.menus[item.menu.id].enabled && state.menus[item.menu.id].items[item.index];
    };
    const results = () => core.UTF8ToString(core._zav_results()).replaceAll("\r\n", "\n");
    const choose = name => core._zav_choose(items.get(name).id);
    const reference = file => fs.readFileSync(path.join(references, file), "utf8");

    check("the description names the main window", description.windows[0].caption === "ZAV Aplication");
    const described = JSON.parse(childProcess.execFileSync(process.execPath, [describer], {encoding: "utf8"}));
    check("the page's description of its windows is the core's", util.isDeepStrictEqual(description, described));
    check("access keys come with the captions", items.get("Mthode21").accessKey === "o"
          && items.get("Mthode21").caption === "Résolution avec une optimisation M&OY");
    check("results hidden at start", json(core._zav_state()).resultsShown === false);
    check("Résoudre le problème not offered at start", !offered("Rsoudreleproblme1"));
    choose("Rsoudreleproblme1");
    check("an item not offered does nothing", results() === "" && calls.length === 0);

    const commands = [["Mthode11", "send-more-max.txt"], ["Mthode21", "send-more-max.txt"],
                      ["Mthode31", "send-more-max.txt"], ["RsolutionavecuneoptimisationMAX1", "magic-moy.txt"],
                      ["RsolutionavecuneoptimisationMOY1", "magic-moy.txt"], ["Uneseullesoultion1", "magic-first.txt"]];
    for (const [name, file] of commands) {
        calls.length = 0;
        choose(name);
        check(`${name} gives ${file}`, results() === reference(file),
              `${results().length} characters against ${reference(file).length}`);
        const state = json(core._zav_state());
        check(`${name} ends with its status and its menu on`, state.status === "Recherche des solutions terminée."
              && state.resultsShown && state.menus.every(m => m.enabled) && calls.includes("redraw"));
        check(`${name} gives the results the focus last`, calls.at(-1) === "focus results", calls.join());
    }

    calls.length = 0;
    choose("Contraintes1");
    check("Contraintes opens the constraints dialog", calls.join() === "show 2");
    core._zav_set_all_different_checked(0);
    check("the check box alone applies nothing", offered("Mthode11") && !offered("Rsoudreleproblme1"));
    core._zav_press_ok(2);
    check("OK applies and closes", calls.includes("close 2") && offered("Rsoudreleproblme1")
          && !offered("Mthode11") && !offered("Mthode21") && !offered("Mthode31"));
    choose("Rsoudreleproblme1");
    check("Résoudre le problème lists repeated digits",
          results() === reference("send-more-letters-may-repeat.txt"));

    // The dialogs' keys, as the page asks them: the constraints dialog (2) with OK (0) or the
    // check box (1) focused, the About box (1) with its OK (7).
    const [ENTER, SPACE, ESCAPE] = [0, 1, 2];
    const [NOTHING, PRESS_OK, CLOSE, CONTROL_OWN] = [0, 1, 2, 3];
    for (const [dialog, key, control, action, what] of [
            [2, ENTER, 0, PRESS_OK, "Enter on the constraints' OK presses it"],
            [2, ENTER, 1, NOTHING, "Enter on the check box does nothing"],
            [2, SPACE, 1, CONTROL_OWN, "Space on the check box is the box's"],
            [2, ESCAPE, 0, NOTHING, "Escape in the constraints dialog does nothing"],
            [1, ESCAPE, 7, CLOSE, "Escape closes the About box"],
            [1, ENTER, 7, PRESS_OK, "Enter on the About box's OK presses it"],
            [2, ENTER, 99, NOTHING, "a control out of range is no OK"],
            [0, ESCAPE, 0, NOTHING, "the main window is no dialog"],
            [1, 9, 7, NOTHING, "a key out of range does nothing"]]) {
        check(what, core._zav_key_in_dialog(dialog, key, control) === action);
    }
    const fixed = description.windows[2].controls.filter(c => c.fixed).map(c => c.name).join();
    check("the constraints dialog's fixed control is the domain's check box", fixed === "CheckBox2", fixed);
    for (const [dialog, character, control] of [[2, "o", 0], [2, "O", 0], [1, "o", 7], [2, "t", -1],
                                                 [1, '"', -1], [1, "é", -1], [0, "f", -1]]) {
        check(`Alt+${character} in window ${dialog} presses control ${control}`,
              core._zav_access_key_control(dialog, character.charCodeAt(0)) === control);
    }
    check("any number is safe as a character", core._zav_access_key_control(2, -5) === -1
          && core._zav_access_key_control(2, 0x10000) === -1);

    calls.length = 0;
    core._zav_choose(-1);
    core._zav_choose(10);
    core._zav_press_ok(0);
    core._zav_press_ok(7);
    check("numbers out of range do nothing", calls.length === 0);
    choose("Aproposde1");
    core._zav_press_ok(1);
    choose("Quitter1");
    check("A propos, its OK, and Quitter", calls.join() === "show 1,close 1,close 0", calls.join());

    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
}).catch(error => {
    console.log(`FAIL: ${error}`);
    process.exit(1);
});
