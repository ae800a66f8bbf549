// The web build's program core (zav.js and zav.wasm, as the page loads them) under Node.js:
// every command's results byte for byte as the desktop's reference texts, the caret put on the
// completion line, the commands the constraints dialog offers, the windows the core opens and
// closes, and numbers no page should send ignored; and what the windows are made of, as the
// staged page carries it, against the program's own texts kept here and against what zav.wasm
// answers.
//   node core_in_node.js ZAV_JS REFERENCE_FOLDER PAGE_FOLDER
"use strict";
const fs = require("fs");
const path = require("path");
const util = require("util");

const [program, references, page] = process.argv.slice(2);
let passed = 0, failed = 0;
function check(what, ok, detail = "") {
    if (ok) {
        passed++;
    } else {
        failed++;
        console.log(`FAIL: ${what}${detail ? ": " + detail : ""}`);
    }
}

// The windows as the program shows them, written here apart from the core: each menu and item
// by its name, its caption with "&" before the access key, and each dialog's controls by name,
// kind, place and caption (null where the program's own texts leave it open), in drawing order.
const MENUS = [
    ["Fichier1", "&Fichier", [["Contraintes1", "&Contraintes"], ["Quitter1", "&Quitter"]]],
    ["Rsoudre1", "&Send+More=Money", [["Rsoudreleproblme1", "&Résoudre le problème"],
        ["Mthode11", "Résolution avec une optimisation &MAX"], ["Mthode21", "Résolution avec une optimisation M&OY"],
        ["Mthode31", "Résolution &sans optimisation"]]],
    ["RsoudreCarrmagique1", "&Carré magique", [
        ["RsolutionavecuneoptimisationMAX1", "Résolution avec une optimisation &MAX"],
        ["RsolutionavecuneoptimisationMOY1", "Résolution avec une optimisation M&OY"],
        ["Uneseullesoultion1", "&Une seulle soultion"]]],
    ["Aide1", "&Aide", [["Aproposde1", "&A propos ..."]]],
];
const WINDOWS = [
    ["Form1", "ZAV Aplication", 373, 414, [["Memo1", "text", 0, 40, 369, 329, ""],
                                          ["StatusBar1", "status", 0, 395, 373, 19, ""]]],
    ["Form2", "A propos de ZAV", 420, 248, [
        ["Bevel2", "frame", 0, 8, 276, 236, ""], ["Image1", "picture", 1, 9, 273, 233, null],
        ["Label1", "label", 328, 32, 0, 0, "A"], ["Label3", "label", 304, 56, 0, 0, "ZAV"],
        ["Label2", "label", 288, 104, 0, 0, "Application"], ["Bevel1", "line", 280, 136, 137, 2, ""],
        ["Label4", "label", 296, 160, 0, 0, null], ["Button1", "button", 336, 208, 75, 25, "&OK"]]],
    ["Form3", "Contraintes du problème S..+M..=M..", 281, 99, [
        ["Button1", "button", 200, 72, 75, 25, "&OK"],
        ["CheckBox1", "checkbox", 40, 16, 193, 17, "Toutes les lettres  sont différentes"],
        ["CheckBox2", "checkbox", 40, 48, 209, 17, "Le domaine des lettres est [0..9]"]]],
];
// Each dialog's controls in tab order, and the controls that only state something.
const TAB_STOPS = {Form1: [], Form2: ["Button1"], Form3: ["Button1", "CheckBox1", "CheckBox2"]};
const FIXED = ["Form3 CheckBox2"];

// A caption as the description gives it: the text as it reads, its access key and where it is.
function described(caption) {
    const at = caption.indexOf("&");
    return at < 0 ? {caption} : {caption: caption.slice(0, at) + caption.slice(at + 1),
                                 accessKey: caption[at + 1].toLowerCase(), accessKeyAt: at};
}

function checkDescription(description) {
    const captionOf = ({caption, accessKey, accessKeyAt}) =>
        (accessKey === undefined ? {caption} : {caption, accessKey, accessKeyAt});
    const same = (what, found, expected) => check(what, util.isDeepStrictEqual(found, expected),
                                                  `${JSON.stringify(found)} against ${JSON.stringify(expected)}`);
    same("the menus, their items and their captions", description.menus.map(menu =>
        [menu.name, captionOf(menu), menu.items.map(item => [item.name, captionOf(item)])]),
         MENUS.map(([name, caption, items]) => [name, described(caption),
                                                items.map(([item, text]) => [item, described(text)])]));
    for (const [name, caption, width, height, controls] of WINDOWS) {
        const window = description.windows.find(w => w.name === name);
        same(`${name}: its caption and size`, window && [window.caption, window.width, window.height],
             [caption, width, height]);
        same(`${name}: its controls`, window?.controls.map((c, i) =>
            [c.name, c.kind, c.x, c.y, c.width, c.height, controls[i]?.[6] === null ? null : captionOf(c)]),
             controls.map(([control, kind, x, y, w, h, text]) =>
                 [control, kind, x, y, w, h, text === null ? null : described(text)]));
        same(`${name}: its tab order`, window?.tabStops.map(at => window.controls[at].name), TAB_STOPS[name]);
    }
    same("the main window", description.windows.find(w => w.id === description.mainWindow)?.name, "Form1");
    same("the fixed controls", description.windows.flatMap(w => w.controls.filter(c => c.fixed)
        .map(c => `${w.name} ${c.name}`)), FIXED);
    // The fonts, as CSS writes them: the windows' own, and the About box's title in bold, each
    // asked for by the family it was drawn with and ending with the one Debian always has.
    const font = (window, control) => description.windows.find(w => w.name === window).controls
        .find(c => c.name === control).font;
    for (const [what, found, start, family] of [["the windows' font", description.font, "0.6875rem ", "MS Sans Serif"],
            ["Label3's font", font("Form2", "Label3"), 'bold 2rem "Arial Black", ', "Arial Black"],
            ["Label1's font", font("Form2", "Label1"), "bold 1.1875rem ", "MS Sans Serif"],
            ["OK's font", font("Form3", "Button1"), "0.6875rem ", "MS Sans Serif"]]) {
        check(what, found.startsWith(start) && found.includes(`"${family}"`)
              && found.endsWith(', "DejaVu Sans"') && found === found.trim(), found);
    }
}

const calls = [];
require(path.resolve(program))({
    onRedraw: () => calls.push("redraw"),
    onShowModal: id => calls.push(`show ${id}`),
    onClose: id => calls.push(`close ${id}`),
    onFocusResults: line => calls.push(`focus results ${line}`),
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

    checkDescription(description);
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
        const caretLine = Number(/^focus results (\d+)$/.exec(calls.at(-1))?.[1]);
        check(`${name} gives the results the focus last, the caret on the completion line`,
              results().split("\n")[caretLine]?.startsWith("Fin de recherche de solutions( ")
              && results().split("\n").length === caretLine + 2, calls.join());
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

    // The dialogs' keys, as the page asks them: by the numbers the description gives for the
    // keys and for what the core does with them, the controls by their places in the windows.
    const windows = new Map(description.windows.map(w => [w.name, w]));
    const place = (window, control) => windows.get(window).controls.findIndex(c => c.name === control);
    const {dialogKeys, keyActions} = description;
    for (const [window, key, control, action, what] of [
            ["Form3", "Enter", "Button1", "pressOk", "Enter on the constraints' OK presses it"],
            ["Form3", "Enter", "CheckBox1", "nothing", "Enter on the check box does nothing"],
            ["Form3", " ", "CheckBox1", "controlOwn", "Space on the check box is the box's"],
            ["Form3", " ", "Button1", "pressOk", "Space on the constraints' OK presses it"],
            ["Form3", "Escape", "Button1", "nothing", "Escape in the constraints dialog does nothing"],
            ["Form2", "Escape", "Button1", "close", "Escape closes the About box"],
            ["Form2", "Enter", "Button1", "pressOk", "Enter on the About box's OK presses it"],
            ["Form3", "Enter", null, "nothing", "a control out of range is no OK"],
            ["Form1", "Escape", "Memo1", "nothing", "the main window is no dialog"]]) {
        const at = control ? place(window, control) : 99;
        check(what, core._zav_key_in_dialog(windows.get(window).id, dialogKeys[key], at) === keyActions[action]);
    }
    check("a key out of range does nothing", [-1, 9].every(key =>
        core._zav_key_in_dialog(windows.get("Form2").id, key, 0) === keyActions.nothing));
    // Each access key the description gives a dialog's button is the one the core presses.
    for (const window of description.windows.slice(1)) {
        window.controls.forEach((control, at) => {
            if (control.kind !== "button") return;
            for (const letter of [control.accessKey, control.accessKey.toUpperCase()]) {
                check(`Alt+${letter} in ${window.name} presses ${control.name}`,
                      core._zav_access_key_control(window.id, letter.charCodeAt(0)) === at);
            }
        });
    }
    for (const [window, character] of [["Form3", "t"], ["Form2", '"'], ["Form2", "é"], ["Form1", "f"]]) {
        check(`Alt+${character} in ${window} presses nothing`,
              core._zav_access_key_control(windows.get(window).id, character.charCodeAt(0)) === -1);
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
