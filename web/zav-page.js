// ZAV's web front end: the windows the program core describes, drawn with the page's own
// elements (a menu bar with menus, a read-only text, a status line, modal dialogs), and the
// user's actions passed back to the core (zav.js and zav.wasm, compiled from the same C++ as the
// desktop program). It holds no rule of the program: which commands are offered, what they
// write, what a key does in a dialog and what the dialogs apply are the core's.
"use strict";
(() => {
    const isMac = navigator.userAgentData?.platform === "macOS" || /^Mac/.test(navigator.platform);
    const desktop = document.getElementById("desktop");
    // The versioned address of each file the page loads, from index.html, so that a page never
    // pairs its files with another version's.
    const fileAddresses = JSON.parse(document.documentElement.dataset.files || "{}");

    let core = null;
    let text = null;            // what the windows are made of, from the core (in index.html)
    let layoutMap = null;       // the keyboard layout's letter on each key, where the browser tells
    // Window id: {element}; a dialog's also says what it is made of (description, controls: [element
    // or null]), where the focus goes back when it closes (null once it has), and the control it had.
    const windows = new Map();
    const menus = [];           // {top, list, items: [{element, id, key}], key, id}
    let menuBar, memo, statusBar, allDifferent;
    let altAlone = false;       // Alt (Option) pressed with no other key yet
    let lastMouse = {x: NaN, y: NaN}; // where the mouse last was over a menu title
    // Every listener the page adds to the document and the window, removed with the main window.
    const listening = new AbortController();

    // The menu bar's state, which the drawing follows: the menu open (its index, or -1) and the
    // control outside the menu bar that has the focus back when the user leaves it. Whether the
    // user is in the menu bar is where the focus is, never a flag of its own.
    const menuState = {open: -1, focusBack: null};
    let dialogFocusBack = null; // where a dialog opened by the item being chosen gives the focus back

    // ---- Building the windows -------------------------------------------------------------

    function element(tag, attributes = {}, ...children) {
        const made = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes)) {
            if (value === false || value === null || value === undefined) continue;
            if (name === "style") Object.assign(made.style, value);
            else made.setAttribute(name, value === true ? "" : value);
        }
        made.append(...children.filter(child => child !== null));
        return made;
    }

    // A caption with its access key underlined, where the core says it is.
    function captionNodes({caption, accessKeyAt: at}) {
        if (at === undefined) return [caption];
        return [caption.slice(0, at), element("span", {class: "access-key"}, caption[at]), caption.slice(at + 1)];
    }

    // A font as the core describes it, then the browser's own sans-serif.
    const fontCss = font => `${font}, sans-serif`;

    // The windows' own pixels, written in rem: 16 of them to the browser's text size, so that
    // at the default size each is a CSS pixel, and at any other the windows grow with the text.
    const rem = pixels => `${pixels / 16}rem`;

    // A control at its place in its window's client area (a grid of one cell, every control in
    // it, placed by its margins); a control with a caption is at least its size, and larger
    // where its text needs more (a bigger text, wider spacing), the client area growing with it.
    function place(control) {
        const grows = control.kind === "button" || control.kind === "checkbox" || control.kind === "status";
        const style = {marginLeft: rem(control.x), marginTop: rem(control.y)};
        if (control.width) style[grows ? "minWidth" : "width"] = rem(control.width);
        if (control.height) style[grows ? "minHeight" : "height"] = rem(control.height);
        return style;
    }

    // A control's id names its window too (both dialogs have a Button1), so that it is one in the
    // document; its own name is data-name, and its accessible name its caption.
    function named(window, control) {
        return {id: `${window.name}-${control.name}`, "data-name": control.name};
    }

    function titleBar(window, heading, closable) {
        const bar = element("div", {class: "title-bar"},
            // Fetched once the window is on the page, not while zav.wasm is still coming.
            element("img", {src: "zav-32.png", alt: "", width: 16, height: 16, loading: "lazy"}),
            element(heading, {id: `${window.name}-caption`}, window.caption));
        if (closable) {
            const close = element("button", {class: "close", type: "button", tabindex: -1,
                                             "aria-label": "Fermer"}, "×");
            close.addEventListener("click", () => closeDialog(window.id));
            bar.append(close);
        }
        return bar;
    }

    // Alt + letter where the keyboard can type that chord: everywhere but on a Mac whose browser
    // does not tell the layout's letters (there Option alone, then the letter, is the way in).
    function drawKeyShortcuts() {
        const chordsWork = !isMac || layoutMap !== null;
        for (const menu of menus) {
            if (chordsWork) menu.top.setAttribute("aria-keyshortcuts", `Alt+${menu.key.toUpperCase()}`);
            else menu.top.removeAttribute("aria-keyshortcuts");
        }
    }

    function buildMainWindow(window) {
        menuBar = element("ul", {class: "menu-bar", role: "menubar", id: "MainMenu1",
                                 "aria-label": window.caption});
        for (const menu of text.menus) {
            const top = element("span", {role: "menuitem", id: menu.name, tabindex: menus.length ? -1 : 0,
                                         "aria-haspopup": "menu", "aria-expanded": "false"},
                                ...captionNodes(menu));
            const list = element("ul", {role: "menu", id: `${menu.name}-menu`, "aria-labelledby": menu.name,
                                        hidden: true});
            const items = menu.items.map(item => {
                const entry = {id: item.id, key: item.accessKey,
                               element: element("span", {role: "menuitem", id: item.name, tabindex: -1}, ...captionNodes(item))};
                list.append(element("li", {role: "none"}, entry.element));
                entry.element.addEventListener("click", () => chooseItem(entry));
                return entry;
            });
            const entry = {id: menu.id, key: menu.accessKey, top, list, items};
            const index = menus.length;
            top.addEventListener("click", () => {
                if (menuState.open === index) {
                    setOpenMenu(-1);
                    top.focus();
                } else {
                    openMenu(index, "first");
                }
            });
            // With a menu open, the mouse moved onto another title opens that one; a title that
            // comes under a mouse that has not moved (the page laid out anew) opens nothing.
            top.addEventListener("pointermove", event => {
                const moved = event.screenX !== lastMouse.x || event.screenY !== lastMouse.y;
                lastMouse = {x: event.screenX, y: event.screenY};
                if (event.pointerType === "mouse" && moved && menuState.open >= 0 && menuState.open !== index) {
                    openMenu(index, "none");
                }
            });
            menuBar.append(element("li", {role: "none"}, top, list));
            menus.push(entry);
        }
        drawKeyShortcuts();
        // The menu bar is entered by keys, by Tab and by the pointer alike: the control the focus
        // came from is where it goes back. A pointer's press is seen before the focus moves, as
        // not every engine says where a focus that a click moves came from (Firefox).
        menuBar.addEventListener("pointerdown", () => {
            if (!menuBar.contains(document.activeElement)) menuState.focusBack = document.activeElement;
        }, true);
        menuBar.addEventListener("focusin", event => {
            if (event.relatedTarget && !menuBar.contains(event.relatedTarget)) menuState.focusBack = event.relatedTarget;
        });
        menuBar.addEventListener("focusout", event => {
            if (!menuBar.contains(event.relatedTarget)) setOpenMenu(-1);
        });
        menuBar.addEventListener("keydown", menuBarKey);

        const {area} = buildControls(window);
        memo.addEventListener("keydown", resultsKey);
        return {element: element("section", {class: "window", id: window.name,
                                             "aria-labelledby": `${window.name}-caption`},
                                 titleBar(window, "h1", false), menuBar, area)};
    }

    // A window's client area with each control the core describes at its place, in its font; and
    // the controls that take input (null for the others), in the description's order.
    function buildControls(window) {
        const area = element("div", {class: "client",
                                     style: {minWidth: rem(window.width), minHeight: rem(window.height)}});
        const controls = window.controls.map(control => {
            const {kind, caption, fixed} = control;
            const style = place(control);
            // Controls in the window's own font have it from the window.
            if (control.font !== text.font) style.font = fontCss(control.font);
            let made = null, shown;
            if (kind === "text") {
                shown = memo = element("textarea", {class: "results", ...named(window, control), readonly: true, "aria-label": text.resultsName,
                                                    spellcheck: "false", hidden: true, style});
            } else if (kind === "status") {
                shown = statusBar = element("div", {class: "status-bar", ...named(window, control), role: "status", style});
            } else if (kind === "button") {
                shown = made = element("button", {type: "button", ...named(window, control), style}, ...captionNodes(control));
                made.addEventListener("click", () => core._zav_press_ok(window.id));
            } else if (kind === "checkbox") {
                made = element("input", {type: "checkbox", ...named(window, control), checked: true, disabled: fixed});
                if (!fixed) {
                    allDifferent = made;
                    made.addEventListener("change", () => core._zav_set_all_different_checked(made.checked ? 1 : 0));
                }
                shown = element("label", {class: fixed ? "disabled" : null, style}, made, ...captionNodes(control));
            } else if (kind === "label") {
                shown = element("div", {class: "label", ...named(window, control), style}, caption);
            } else if (kind === "picture") {
                // Drawn at its own size (in the windows' pixels) from the top-left corner and clipped,
                // never fitted to the control.
                shown = element("div", {class: "picture", ...named(window, control), style},
                    element("img", {src: "title.bmp", srcset: "title.bmp 1x, title@2x.png 2x", width: 277,
                                    height: 244, alt: caption, loading: "lazy",
                                    style: {width: rem(277), height: rem(244)}}));
            } else {
                shown = element(kind === "line" ? "hr" : "div", {class: `bevel-${kind}`, ...named(window, control), style});
            }
            area.append(shown);
            return made;
        });
        return {area, controls};
    }

    function buildDialog(window) {
        const {area, controls} = buildControls(window);
        // closedby="none": neither Escape nor a click outside closes it by the browser's own doing;
        // what Escape does is the core's (dialogKey).
        const dialog = element("dialog", {class: "window", id: window.name, closedby: "none",
                                          "aria-labelledby": `${window.name}-caption`},
                               titleBar(window, "h2", true), area);
        dialog.addEventListener("cancel", event => event.preventDefault());
        // Closed by the browser all the same (one that lets a close request through): the focus
        // still goes back where it was.
        dialog.addEventListener("close", () => focusBackFrom(window.id));
        // The control that has the focus when the dialog closes has it again at the next opening:
        // focus events say which, and so do a click that focused a control and the closing itself
        // (for a window without the system's focus, where no focus event fires).
        const remember = () => {
            if (controls.includes(document.activeElement)) record.lastFocused = document.activeElement;
        };
        const record = {element: dialog, description: window, controls, focusBack: null, lastFocused: null, remember};
        area.addEventListener("focusin", remember);
        area.addEventListener("click", remember);
        return record;
    }

    // ---- Drawing the core's state ---------------------------------------------------------

    function redraw() {
        const state = JSON.parse(core.UTF8ToString(core._zav_state()));
        state.menus.forEach((menuShown, m) => {
            menus[m].top.setAttribute("aria-disabled", String(!menuShown.enabled));
            menuShown.items.forEach((enabled, i) => menus[m].items[i].element.setAttribute("aria-disabled", String(!enabled)));
        });
        memo.hidden = !state.resultsShown;
        const results = core.UTF8ToString(core._zav_results()).replaceAll("\r\n", "\n");
        if (memo.value !== results) memo.value = results;
        if (statusBar.textContent !== state.status) statusBar.textContent = state.status;
        allDifferent.checked = state.allDifferentChecked;
    }

    // A command has ended: the results take the focus, the caret at the start of the line the
    // core names, the view at the end. The status line is written anew a moment later, so that a
    // screen reader announces it even when it reads as after the previous command.
    function focusResults(caretLine) {
        memo.focus();
        let at = 0;
        for (let line = 0; line < caretLine; line++) at = memo.value.indexOf("\n", at) + 1;
        memo.setSelectionRange(at, at);
        memo.scrollTop = memo.scrollHeight;
        const status = statusBar.textContent;
        statusBar.textContent = "";
        setTimeout(() => { if (statusBar.textContent === "") statusBar.textContent = status; }, 150);
    }

    // ---- Menus ----------------------------------------------------------------------------

    // An open menu stays on screen: on a narrow screen it is moved left as far as it would run off
    // (measured on the screen, moved in its scaled window's own pixels).
    function setOpenMenu(index) {
        menuState.open = index;
        const scale = windows.get(text.mainWindow).scale ?? 1;
        const edge = document.documentElement.clientWidth - 4;
        menus.forEach((menu, i) => {
            const open = i === index;
            menu.top.setAttribute("aria-expanded", String(open));
            menu.list.hidden = !open;
            menu.list.style.left = "";
            const overflow = open ? menu.list.getBoundingClientRect().right - edge : 0;
            if (overflow > 0) menu.list.style.left = `${-overflow / scale}px`;
        });
    }

    function focusTop(index) {
        // Entered by keys: the focus goes back to where it was (focusin tells the same, but only
        // in a window that has the system's focus).
        if (!menuBar.contains(document.activeElement)) menuState.focusBack = document.activeElement;
        menus.forEach((menu, i) => { menu.top.tabIndex = i === index ? 0 : -1; });
        menus[index].top.focus();
    }

    // Whether the core's state, as drawn, offers a menu or an item.
    const offered = element => element.getAttribute("aria-disabled") !== "true";

    function openMenu(index, focus) {
        if (!offered(menus[index].top)) return;
        focusTop(index);
        setOpenMenu(index);
        const items = menus[index].items;
        if (focus === "first") items[0].element.focus();
        else if (focus === "last") items.at(-1).element.focus();
    }

    // Drawn on the page (not hidden, nor in a closed dialog); also where the browser has no
    // checkVisibility (Safari before 17.4).
    function focusUsable(target) {
        if (!target || target === document.body || !target.isConnected) return false;
        return target.checkVisibility ? target.checkVisibility() : target.getClientRects().length > 0;
    }

    // Gives the focus back to a control, or to nothing. A browser may hold the main window inert
    // until its style is brought up to date after a dialog closes (Firefox): it is, first; should
    // the focus still not take, it is given again a moment later, unless the user has put it
    // somewhere meanwhile (a key that opened a menu).
    function giveFocusBack(target) {
        if (!focusUsable(target)) {
            document.activeElement?.blur();
            return;
        }
        getComputedStyle(target).visibility;
        target.getBoundingClientRect();
        const title = menus.findIndex(menu => menu.top === target);
        if (title >= 0) menus.forEach((menu, i) => { menu.top.tabIndex = i === title ? 0 : -1; });
        target.focus();
        if (document.activeElement !== target) {
            setTimeout(() => {
                if (focusUsable(target) && !openDialog() && !focusUsable(document.activeElement)) target.focus();
            });
        }
    }

    // Tab, also where an engine names Shift+Tab by its key alone (WebKitGTK's "Unidentified").
    const isTab = event => event.key === "Tab" || (event.key === "Unidentified" && event.code === "Tab");

    function leaveMenuBar() {
        setOpenMenu(-1);
        const back = menuState.focusBack;
        menuState.focusBack = null;
        giveFocusBack(menuBar.contains(back) ? null : back);
    }

    // Every choice is the core's to take or leave; the menu bar is left for an item it offers. A
    // dialog the choice opens gives the focus back, when it closes, where it was before the menu
    // bar had it, when that is on the page; else to the results, if they show; else to the
    // item's menu title, never to nothing.
    function chooseItem(item) {
        if (offered(item.element)) {
            const back = menuState.focusBack;
            dialogFocusBack = focusUsable(back) && !menuBar.contains(back) ? back
                : !memo.hidden ? memo : menus.find(menu => menu.items.includes(item)).top;
            leaveMenuBar();
        }
        try {
            core._zav_choose(item.id);
        } finally {
            dialogFocusBack = null;
        }
    }

    // The letter an access-key chord (Alt, a Mac's Option, plus a key) stands for: the letter the
    // keyboard layout has on that key. On a Mac, Option changes the character typed, so the letter
    // comes from the layout map where the browser has one, and from nowhere otherwise: letters
    // typed alone in the menu bar are the way in there.
    function chordLetter(event) {
        if (!event.altKey || event.ctrlKey || event.metaKey) return null;
        const letter = isMac ? layoutMap?.get(event.code) : event.key;
        return letter && letter.length === 1 ? letter.toLowerCase() : null;
    }

    // Keys with the focus in the menu bar (WAI-ARIA's menu bar pattern).
    function menuBarKey(event) {
        const open = menuState.open;
        const topIndex = menus.findIndex(m => m.top === document.activeElement);
        const menu = open >= 0 ? menus[open] : null;
        const itemIndex = menu ? menu.items.findIndex(i => i.element === document.activeElement) : -1;
        const current = open >= 0 ? open : Math.max(topIndex, 0);
        const moveTo = index => {
            const next = (index + menus.length) % menus.length;
            if (open >= 0) openMenu(next, "first");
            else focusTop(next);
        };
        if (event.ctrlKey || event.metaKey || (event.altKey && event.key !== "Alt")) return;
        switch (event.key) {
        case "ArrowLeft": moveTo(current - 1); break;
        case "ArrowRight": moveTo(current + 1); break;
        case "ArrowDown":
        case "ArrowUp":
            if (itemIndex >= 0) {
                const step = event.key === "ArrowDown" ? 1 : -1;
                menu.items[(itemIndex + step + menu.items.length) % menu.items.length].element.focus();
            } else {
                openMenu(current, event.key === "ArrowDown" ? "first" : "last");
            }
            break;
        case "Home":
        case "End":
            if (itemIndex >= 0) menu.items.at(event.key === "Home" ? 0 : -1).element.focus();
            else moveTo(event.key === "Home" ? 0 : menus.length - 1);
            break;
        case "Enter":
        case " ":
            if (itemIndex >= 0) chooseItem(menu.items[itemIndex]);
            else openMenu(current, "first");
            break;
        case "Escape": // an open menu closes, its title kept; else the menu bar is left
            setOpenMenu(-1);
            if (open >= 0) focusTop(open);
            else leaveMenuBar();
            break;
        case "Tab":
        case "Unidentified":
            if (isTab(event)) setOpenMenu(-1);
            return; // the browser moves the focus on
        default: {
            if (event.key.length !== 1) return; // Alt alone, and the chords, were left above
            const letter = event.key.toLowerCase();
            if (menu && itemIndex >= 0) {
                const item = menu.items.find(i => i.key === letter);
                if (!item) break;
                item.element.focus();
                chooseItem(item);
            } else {
                const index = menus.findIndex(m => m.key === letter);
                if (index >= 0) openMenu(index, "first");
            }
        }
        }
        event.preventDefault();
    }

    // ---- Dialogs --------------------------------------------------------------------------

    function openDialog() {
        return [...windows.values()].find(window => window.element.open); // a dialog's, the main window has none
    }

    function showModal(id) {
        const window = windows.get(id);
        window.focusBack = dialogFocusBack ?? menuState.focusBack ?? document.activeElement;
        window.element.showModal();
        fitToScreen();
        // The control that had the focus when the dialog last closed has it again; the first in
        // tab order, the first time.
        (window.lastFocused ?? tabStops(window)[0]).focus();
    }

    function closeDialog(id) {
        const window = windows.get(id);
        if (!window.element.open) return;
        window.remember();
        window.element.close();
        focusBackFrom(id);
    }

    // Once for each closing: the focus goes back where it was before the dialog opened.
    function focusBackFrom(id) {
        const window = windows.get(id);
        if (!window.focusBack) return;
        const back = window.focusBack;
        window.focusBack = null;
        giveFocusBack(back);
    }

    // The controls Tab reaches, in the core's tab order; a disabled one is passed by.
    function tabStops(window) {
        return window.description.tabStops.map(at => window.controls[at]).filter(control => control && !control.disabled);
    }

    // Every key while a dialog is open, wherever the focus is (on the dialog's blank part it is on
    // the page): the core says what Enter, Space and Escape do with the focused control, and which
    // control Alt + a letter presses; Tab goes round the dialog's controls; Alt alone and F10,
    // which would reach the browser's own menu bar, are taken.
    function dialogKey(event, window) {
        const {controls, description: {id}} = window;
        const focused = controls.indexOf(document.activeElement);
        const plainKey = !event.altKey && !event.ctrlKey && !event.metaKey;
        if (plainKey && Object.hasOwn(text.dialogKeys, event.key) && !(event.key === " " && event.shiftKey)) {
            const action = core._zav_key_in_dialog(id, text.dialogKeys[event.key], focused);
            event.preventDefault();
            if (action === text.keyActions.close) closeDialog(id);
            else if (action === text.keyActions.pressOk) core._zav_press_ok(id);
            // Done here rather than by the browser on the key's release, which not every engine
            // does for every control (Firefox's check boxes under automation).
            else if (action === text.keyActions.controlOwn) controls[focused]?.click();
        } else if (isTab(event) && plainKey) {
            const stops = tabStops(window);
            const at = stops.indexOf(document.activeElement);
            const step = event.shiftKey ? -1 : 1;
            const next = at < 0 ? (event.shiftKey ? stops.at(-1) : stops[0])
                                : stops[(at + step + stops.length) % stops.length];
            event.preventDefault();
            next.focus();
        } else if (event.key === "F10") {
            event.preventDefault();
        } else {
            const letter = chordLetter(event);
            const at = letter ? core._zav_access_key_control(id, letter.charCodeAt(0)) : -1;
            if (at >= 0) {
                event.preventDefault();
                controls[at].focus();
                controls[at].click();
            }
        }
    }

    // ---- The results ----------------------------------------------------------------------

    // Select all and copy with the platform's own command key (Cmd on a Mac), as in any text;
    // typing and pasting change nothing, the text being read-only. Copying is the browser's own;
    // with nothing selected, nothing is copied and the clipboard keeps what it had.
    function resultsKey(event) {
        const command = isMac ? event.metaKey && !event.ctrlKey : event.ctrlKey && !event.metaKey;
        if (command && !event.altKey && !event.shiftKey && event.key.toLowerCase() === "a") {
            event.preventDefault();
            memo.select();
        }
    }

    // ---- Keys of the whole page -----------------------------------------------------------

    function pageKeyDown(event) {
        if (event.key === "Alt") {
            altAlone = !event.repeat || altAlone;
            return;
        }
        altAlone = false;
        // A key the menu bar acted on is done: the one that chose an item which opened a dialog
        // must not act in that dialog too.
        if (event.defaultPrevented) return;
        const dialog = openDialog();
        if (dialog) {
            dialogKey(event, dialog);
            return;
        }
        if (event.key === "F10" && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
            event.preventDefault();
            if (menuBar.contains(document.activeElement)) leaveMenuBar();
            else focusTop(0);
            return;
        }
        const letter = chordLetter(event);
        const index = letter ? menus.findIndex(m => m.key === letter) : -1;
        if (index >= 0) {
            event.preventDefault();
            openMenu(index, "first");
        }
    }

    // Alt (a Mac's Option) pressed and released alone moves into the menu bar, or out of it; in a
    // dialog it does nothing, and never opens the browser's own menu bar.
    function pageKeyUp(event) {
        if (event.key !== "Alt" || !altAlone) return;
        altAlone = false;
        event.preventDefault();
        if (openDialog()) return;
        if (menuBar.contains(document.activeElement)) leaveMenuBar();
        else focusTop(0);
    }

    // A tap or click outside the menu bar closes an open menu (a touch screen moves no focus then).
    function pagePointerDown(event) {
        if (menuState.open >= 0 && !menuBar.contains(event.target)) setOpenMenu(-1);
    }

    // ---- The page -------------------------------------------------------------------------

    // A screen narrower than a window shows the window scaled, whole and without sideways
    // scrolling; the window's own width is what it takes at the text's size, whatever the
    // browser would allow. Scaled by a transform, never by CSS zoom: a transform draws exactly
    // what the window's layout is, made smaller, and every engine's boxes answer for it in the
    // screen's pixels, whereas zoom comes in two kinds (the older one, in WebKit before its
    // standard zoom, Chrome 109 to 127 and Safari 15.4 to 17, answers in the zoomed element's own
    // pixels and leaves rem lengths unzoomed), and not at all in Firefox before 126. The window's
    // layout size stays as it was, so negative margins take back the room beyond its scaled size;
    // a dialog, in the top layer, is centred by a translation.
    function fitToScreen() {
        const room = document.documentElement.clientWidth - 8;
        for (const window of windows.values()) {
            const shown = window.element;
            shown.removeAttribute("style"); // a window's only style is its scaling
            const {offsetWidth: width, offsetHeight: height} = shown;
            const scale = window.scale = Math.min(1, room / width);
            if (scale === 1) continue;
            Object.assign(shown.style, shown.tagName === "DIALOG"
                ? {transform: `translate(-50%, -50%) scale(${scale})`, inset: "50% auto auto 50%", margin: "0"}
                : {transform: `scale(${scale})`, transformOrigin: "top center",
                   margin: `0 ${-width * (1 - scale) / 2}px ${-height * (1 - scale)}px`});
        }
        if (menuState.open >= 0) setOpenMenu(menuState.open);
    }

    // The page closed, by Quitter or by a failure: its windows and listeners gone, a note and a
    // way to open it again in their place; before it opened, the note alone, where "Chargement" was.
    function closePage(note, role = null) {
        listening.abort();
        for (const window of windows.values()) window.element.remove();
        const loading = document.getElementById("loading");
        if (loading) {
            loading.textContent = note;
            return;
        }
        const again = element("button", {type: "button"}, "Rouvrir ZAV");
        again.addEventListener("click", loadNewest);
        desktop.append(element("p", {class: "closed-note", role}, note, again));
        again.focus();
    }

    function start(module) {
        core = module;
        core._zav_start();
        desktop.append(...[...windows.values()].map(window => window.element));
        redraw();
        fitToScreen();
        const options = {signal: listening.signal};
        document.addEventListener("keydown", pageKeyDown, options);
        document.addEventListener("keyup", pageKeyUp, options);
        document.addEventListener("pointerdown", pagePointerDown, options);
        // Fitted again whenever the screen's width (a phone turned, a window narrowed) or a
        // window's size changes (a text size changed after load, which fires no resize): once a
        // frame at most, after the layout (the fitting's transform changes no box it observes).
        let fitting = 0;
        const refit = new ResizeObserver(() => {
            fitting ||= requestAnimationFrame(() => { fitting = 0; fitToScreen(); });
        });
        refit.observe(document.documentElement);
        for (const window of windows.values()) refit.observe(window.element);
        listening.signal.addEventListener("abort", () => refit.disconnect());
        document.getElementById("loading").remove();
        // When the menu bar began to work, in milliseconds from navigation: the tests wait for it
        // and the figures read it.
        document.documentElement.dataset.ready = String(Math.round(performance.now()));
    }

    // A failure, at the start or later (a throw, a call into the core that aborted): said once, in
    // French, and the page takes no input any more rather than half-working.
    function failed(why) {
        if (listening.signal.aborted) return;
        const open = !document.getElementById("loading");
        closePage(open ? `ZAV s’est arrêté sur une erreur : ${why}` : `ZAV n’a pas pu s’ouvrir : ${why}`, "alert");
    }
    // Only the page's own code stops it: its scripts and the core's module, by their addresses in
    // where the error was thrown or in its stack. Other scripts of the page (a reading or dictation
    // extension's) may fail as they will.
    const ownCode = ["zav-page.js", "zav.js", "zav.wasm"].map(file => new URL(file, document.baseURI).href);
    const fromOwnCode = (where, error) => [where, error?.stack].some(text => typeof text === "string"
        && (text.startsWith("wasm:") || ownCode.some(address => text.includes(address))));
    window.addEventListener("error", event => {
        if (fromOwnCode(event.filename, event.error)) failed(String(event.error?.message ?? event.message));
    });
    window.addEventListener("unhandledrejection", event => {
        if (fromOwnCode(null, event.reason)) failed(String(event.reason?.message ?? event.reason));
    });

    // ---- Offline, and new versions -------------------------------------------------------

    let takingOver = false;     // this page asked a new version's worker to take over

    // The worker that keeps the page for use offline, told which build of the core this page
    // fetches. A page it cannot keep (a file that is not this version's: a host or a proxy changed
    // it) works all the same and says so; a newer version that the worker has made ready is
    // offered, to be loaded whole when the user chooses it.
    function keepForOffline() {
        const core = (fileAddresses["zav.wasm"] ?? "zav.wasm").split("?")[0];
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            if (takingOver) location.reload();
            else offerNewVersion(); // another page of this version let the new one take over
        });
        navigator.serviceWorker.register(`sw.js?core=${encodeURIComponent(core)}`).then(registration => {
            watchInstalling(registration);
            registration.addEventListener("updatefound", () => watchInstalling(registration));
            if (registration.waiting && navigator.serviceWorker.controller) offerNewVersion();
            if (!registration.installing && !registration.waiting && !registration.active) sayNotKeptOffline();
            // A page served by its worker looks for a newer version (offline, it finds none).
            if (navigator.serviceWorker.controller) registration.update().catch(() => {});
        }, sayNotKeptOffline);
    }

    // A worker being installed: once installed beside the one this page has, a new version is
    // ready; given up before that (a file not this version's), this page is not kept, if no other
    // version of it is.
    function watchInstalling(registration) {
        const worker = registration.installing;
        worker?.addEventListener("statechange", () => {
            if (worker.state === "installed" && navigator.serviceWorker.controller) offerNewVersion();
            const givenUp = worker.state === "redundant" && !registration.installing && !registration.waiting;
            if (givenUp && !registration.active) sayNotKeptOffline();
        });
    }

    // Said once, quietly, in the footer: the page works, but will not open without the network.
    function sayNotKeptOffline() {
        if (document.getElementById("not-kept")) return;
        document.querySelector("footer").append(element("span", {id: "not-kept"},
            " · Cette page ne pourra pas s’ouvrir sans le réseau : elle n’a pas pu être gardée pour l’usage hors ligne."));
    }

    function offerNewVersion() {
        if (document.getElementById("new-version")) return;
        const reload = element("button", {type: "button"}, "Recharger");
        reload.addEventListener("click", loadNewest);
        document.body.prepend(element("p", {id: "new-version", role: "status"},
                                      "Une nouvelle version de ZAV est prête — ", reload));
    }

    // The newest version the site has, whole: its worker, once installed, takes over (the page
    // then loads anew from it); with none, or none ready, the page as the site serves it.
    async function loadNewest() {
        const registration = await navigator.serviceWorker?.getRegistration().catch(() => null);
        await registration?.update().catch(() => {}); // offline: the version kept
        const next = registration?.installing ?? registration?.waiting;
        if (next && navigator.serviceWorker.controller) {
            await new Promise(settled => {
                const check = () => { if (next.state !== "installing") settled(); };
                next.addEventListener("statechange", check);
                check();
            });
            if (next.state === "installed") {
                takingOver = true;
                next.postMessage("take over");
                return;
            }
        }
        location.reload();
    }

    navigator.keyboard?.getLayoutMap?.().then(map => {
        layoutMap = map;
        if (menus.length) drawKeyShortcuts();
    }, () => {});
    if (typeof createZavCore !== "function") {
        failed("zav.js n’a pas été chargé.");
        return;
    }
    // The core is asked for first, so that zav.wasm is fetched and compiled while the windows are
    // built from what the core said of them when the page was built; they come on the page, and
    // the menu bar works, once the core is there.
    const coreMade = createZavCore({
        locateFile: file => fileAddresses[file] ?? file,
        onRedraw: () => redraw(),
        onShowModal: id => showModal(id),
        onClose: id => (id === text.mainWindow ? closePage("ZAV est fermé.") : closeDialog(id)),
        onFocusResults: caretLine => focusResults(caretLine),
    });
    let unbuilt = null;
    try {
        text = JSON.parse(document.getElementById("zav-windows").textContent);
        document.documentElement.style.setProperty("--form-font", fontCss(text.font));
        for (const window of text.windows) {
            windows.set(window.id, window.id === text.mainWindow ? buildMainWindow(window) : buildDialog(window));
        }
    } catch (error) {
        unbuilt = `la description des fenêtres est illisible (${error?.message ?? error}).`;
    }
    coreMade.then(module => {
        if (unbuilt) throw new Error(unbuilt);
        start(module);
    }).catch(error => failed(String(error?.message ?? error)));
    if ("serviceWorker" in navigator) window.addEventListener("load", keepForOffline);
})();
