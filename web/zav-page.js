// ZAV's web front end: the windows the program core describes, drawn with the page's own
// elements (a menu bar with menus, a read-only text, a status line, modal dialogs), and the
// user's actions passed back to the core (zav.js and zav.wasm, compiled from the same C++ as the
// desktop program). It holds no rule of the program: which commands are offered, what they
// write and what the dialogs apply are the core's.
"use strict";
(() => {
    const FORM1 = 0, FORM2 = 1, FORM3 = 2;
    const isMac = navigator.userAgentData?.platform === "macOS" || /^Mac/.test(navigator.platform);
    const desktop = document.getElementById("desktop");

    let core = null;
    let text = null;            // what the windows are made of, from the core
    let layoutMap = null;       // the keyboard layout's letter on each key, where the browser tells
    let searchRan = false;      // a search ran during the current action
    const windows = new Map();  // window id: its element
    const menus = [];           // {top, list, items: [{element, id, key}], key, id}
    let memo, statusBar, allDifferent;
    let inMenuBar = false;      // the keys go to the menu bar
    let focusBeforeMenus = null;
    let altAlone = false;       // Alt (Option) pressed with no other key yet
    const focusBeforeDialog = new Map();
    const lastFocusInDialog = new Map();

    // ---- Building the windows -------------------------------------------------------------

    function element(tag, attributes = {}, ...children) {
        const made = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes)) {
            if (value === false || value === null || value === undefined) continue;
            if (name === "className") made.className = value;
            else if (name === "style") Object.assign(made.style, value);
            else made.setAttribute(name, value === true ? "" : value);
        }
        made.append(...children.filter(child => child !== null));
        return made;
    }

    // A caption with its access key underlined; "&" marks it, as on the desktop.
    function captionNodes(caption) {
        const at = caption.indexOf("&");
        if (at < 0 || at + 1 >= caption.length) return [caption];
        return [caption.slice(0, at), element("span", {className: "access-key"}, caption[at + 1]),
                caption.slice(at + 2)];
    }

    function plain(caption) {
        return caption.replace("&", "");
    }

    function place(control) {
        const style = {left: control.x + "px", top: control.y + "px"};
        if (control.width) style.width = control.width + "px";
        if (control.height) style.height = control.height + "px";
        return style;
    }

    function fontStyle(font) {
        return {font: `${font.bold ? "bold " : ""}${font.size}px "${font.family}", ` +
                      `${font.family === "Arial Black" ? '"Arial Black", Arial, ' : ""}` +
                      `"Microsoft Sans Serif", Tahoma, "Liberation Sans", Arial, sans-serif`};
    }

    function titleBar(window, heading, closable) {
        const bar = element("div", {className: "title-bar"},
            element("img", {src: "zav-32.png", alt: "", width: 16, height: 16}),
            element(heading, {id: `${window.name}-caption`}, window.caption));
        if (closable) {
            const close = element("button", {className: "close", type: "button", tabindex: -1,
                                             "aria-label": "Fermer"}, "×");
            close.addEventListener("click", () => closeDialog(window.id));
            bar.append(close);
        }
        return bar;
    }

    function client(window) {
        return element("div", {className: "client",
                               style: {width: window.width + "px", height: window.height + "px"}});
    }

    function buildMainWindow(window) {
        const bar = element("ul", {className: "menu-bar", role: "menubar", id: "MainMenu1",
                                   "aria-label": plain(window.caption)});
        for (const menu of text.menus) {
            const top = element("span", {role: "menuitem", id: menu.name, tabindex: menus.length ? -1 : 0,
                                         "aria-haspopup": "menu", "aria-expanded": "false",
                                         "aria-keyshortcuts": `Alt+${menu.accessKey.toUpperCase()}`},
                                ...captionNodes(menu.caption));
            const list = element("ul", {role: "menu", id: `${menu.name}-menu`, "aria-labelledby": menu.name,
                                        hidden: true});
            const entry = {id: menu.id, key: menu.accessKey, top, list, items: []};
            for (const item of menu.items) {
                const itemElement = element("span", {role: "menuitem", id: item.name, tabindex: -1},
                                            ...captionNodes(item.caption));
                const entryItem = {id: item.id, key: item.accessKey, element: itemElement};
                list.append(element("li", {role: "none"}, itemElement));
                entry.items.push(entryItem);
                itemElement.addEventListener("click", () => chooseItem(entry, entryItem));
            }
            const index = menus.length;
            top.addEventListener("click", () => {
                if (entry.top.getAttribute("aria-expanded") === "true") {
                    closeMenus();
                    top.focus();
                } else {
                    enterMenuBar();
                    openMenu(index, "first");
                }
            });
            top.addEventListener("pointerenter", event => {
                if (event.pointerType === "mouse" && menus.some(m => m.top.getAttribute("aria-expanded") === "true")
                    && entry.top.getAttribute("aria-expanded") !== "true") {
                    openMenu(index, "none");
                    top.focus();
                }
            });
            bar.append(element("li", {role: "none"}, top, list));
            menus.push(entry);
        }
        // Reached by Tab too, like any other control of the page.
        bar.addEventListener("focusin", event => {
            if (!inMenuBar) {
                inMenuBar = true;
                focusBeforeMenus = event.relatedTarget;
            }
        });
        bar.addEventListener("focusout", event => {
            if (!bar.contains(event.relatedTarget)) {
                closeMenus();
                inMenuBar = false;
            }
        });

        const area = client(window);
        for (const control of window.controls) {
            if (control.kind === "text") {
                memo = element("textarea", {className: "results", id: control.name, readonly: true,
                                            "aria-label": text.resultsName, spellcheck: "false",
                                            hidden: true, style: place(control)});
                area.append(memo);
            } else if (control.kind === "status") {
                statusBar = element("div", {className: "status-bar", id: control.name, role: "status",
                                            style: place(control)});
                area.append(statusBar);
            }
        }
        memo.addEventListener("keydown", resultsKey);
        return element("section", {className: "window", id: window.name, "aria-labelledby": `${window.name}-caption`},
                       titleBar(window, "h1", false), bar, area);
    }

    function buildDialog(window) {
        const area = client(window);
        for (const control of window.controls) {
            const style = place(control);
            if (control.kind === "button") {
                const button = element("button", {type: "button", id: control.name, style,
                                                  "data-access-key": control.accessKey},
                                       ...captionNodes(control.caption));
                button.addEventListener("click", () => core._zav_press_ok(window.id));
                area.append(button);
            } else if (control.kind === "checkbox") {
                // CheckBox2 only states the domain: always checked, never changed.
                const fixed = control.name === "CheckBox2";
                const box = element("input", {type: "checkbox", id: control.name, checked: true, disabled: fixed});
                if (!fixed) {
                    allDifferent = box;
                    box.addEventListener("change", () => core._zav_set_all_different_checked(box.checked ? 1 : 0));
                }
                area.append(element("label", {className: fixed ? "disabled" : null, style}, box, plain(control.caption)));
            } else if (control.kind === "label") {
                area.append(element("div", {className: "label", id: control.name,
                                            style: {...style, ...fontStyle(control.font)}}, control.caption));
            } else if (control.kind === "picture") {
                // Drawn at its own size from the top-left corner and clipped, never scaled.
                area.append(element("div", {className: "picture", id: control.name, style},
                    element("img", {src: "title.bmp", srcset: "title.bmp 1x, title@2x.png 2x", width: 277,
                                    height: 244, alt: control.caption, loading: "lazy"})));
            } else if (control.kind === "frame") {
                area.append(element("div", {className: "bevel-frame", id: control.name, style}));
            } else if (control.kind === "line") {
                area.append(element("hr", {className: "bevel-line", id: control.name, style}));
            }
        }
        const dialog = element("dialog", {className: "window", id: window.name,
                                          "aria-labelledby": `${window.name}-caption`},
                               titleBar(window, "h2", true), area);
        dialog.addEventListener("cancel", event => event.preventDefault()); // Escape: see dialogKey
        // The control that has the focus when the dialog closes has it again at the next opening.
        area.addEventListener("focusin", event => lastFocusInDialog.set(window.id, event.target));
        dialog.addEventListener("keydown", event => dialogKey(event, window));
        return dialog;
    }

    // ---- Drawing the core's state ---------------------------------------------------------

    function redraw() {
        const state = JSON.parse(core.UTF8ToString(core._zav_state()));
        state.menus.forEach((menuState, m) => {
            const menu = menus[m];
            menu.top.setAttribute("aria-disabled", String(!menuState.enabled));
            menuState.items.forEach((enabled, i) => menu.items[i].element.setAttribute("aria-disabled", String(!enabled)));
        });
        memo.hidden = !state.resultsShown;
        const results = core.UTF8ToString(core._zav_results());
        if (memo.value !== results.replaceAll("\r\n", "\n")) memo.value = results;
        if (statusBar.textContent !== state.status) statusBar.textContent = state.status;
        allDifferent.checked = state.allDifferentChecked;
        if (state.searchRunning) searchRan = true;
    }

    // ---- Menus ----------------------------------------------------------------------------

    function enterMenuBar(index = 0) {
        if (!inMenuBar) {
            focusBeforeMenus = document.activeElement;
            inMenuBar = true;
        }
        menus[index].top.focus();
    }

    function leaveMenuBar() {
        closeMenus();
        inMenuBar = false;
        const back = focusBeforeMenus;
        focusBeforeMenus = null;
        if (back && back !== document.body && back.isConnected && !back.hidden) back.focus();
        else document.activeElement?.blur();
    }

    function openMenu(index, focus) {
        const menu = menus[index];
        if (menu.top.getAttribute("aria-disabled") === "true") return;
        closeMenus();
        menus.forEach(m => m.top.tabIndex = -1);
        menu.top.tabIndex = 0;
        menu.top.setAttribute("aria-expanded", "true");
        menu.list.hidden = false;
        if (focus === "first") menu.items[0].element.focus();
        else if (focus === "last") menu.items.at(-1).element.focus();
    }

    function closeMenus() {
        for (const menu of menus) {
            menu.top.setAttribute("aria-expanded", "false");
            menu.list.hidden = true;
        }
    }

    function openMenuIndex() {
        return menus.findIndex(m => m.top.getAttribute("aria-expanded") === "true");
    }

    function chooseItem(menu, item) {
        if (item.element.getAttribute("aria-disabled") === "true") return;
        leaveMenuBar();
        searchRan = false;
        core._zav_choose(item.id);
        if (searchRan) {
            // As on the desktop: the results take the focus, the caret and the view at their end,
            // where the completion line with the count is.
            memo.focus();
            memo.setSelectionRange(memo.value.length, memo.value.length);
            memo.scrollTop = memo.scrollHeight;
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

    function typedLetter(event) {
        if (event.altKey || event.ctrlKey || event.metaKey || event.key.length !== 1) return null;
        return event.key.toLowerCase();
    }

    function menuBarKey(event) {
        const open = openMenuIndex();
        const topIndex = menus.findIndex(m => m.top === document.activeElement);
        const menu = open >= 0 ? menus[open] : null;
        const itemIndex = menu ? menu.items.findIndex(i => i.element === document.activeElement) : -1;
        const current = open >= 0 ? open : topIndex;
        const letter = typedLetter(event);
        const moveTo = index => {
            const next = (index + menus.length) % menus.length;
            if (open >= 0) openMenu(next, "first");
            else menus[next].top.focus();
            menus.forEach((m, i) => m.top.tabIndex = i === next ? 0 : -1);
        };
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
            if (itemIndex >= 0) chooseItem(menu, menu.items[itemIndex]);
            else openMenu(current, "first");
            break;
        case "Escape":
            if (open >= 0) {
                closeMenus();
                menus[open].top.focus();
            } else {
                leaveMenuBar();
            }
            break;
        case "Tab":
            closeMenus();
            inMenuBar = false;
            return; // the browser moves the focus on
        default:
            if (!letter) return;
            if (menu && itemIndex >= 0) {
                const item = menu.items.find(i => i.key === letter);
                if (!item) break;
                if (item.element.getAttribute("aria-disabled") === "true") item.element.focus();
                else chooseItem(menu, item);
            } else {
                const index = menus.findIndex(m => m.key === letter);
                if (index >= 0) openMenu(index, "first");
            }
        }
        event.preventDefault();
    }

    // ---- Dialogs --------------------------------------------------------------------------

    function openDialog() {
        return [...windows.values()].find(w => w.tagName === "DIALOG" && w.open) ?? null;
    }

    function showModal(id) {
        const dialog = windows.get(id);
        focusBeforeDialog.set(id, focusBeforeMenus ?? document.activeElement);
        dialog.showModal();
        fitToScreen();
        // The control that had the focus when the dialog last closed has it again.
        const focus = lastFocusInDialog.get(id) ?? dialog.querySelector("button:not(.close), input:not([disabled])");
        focus.focus();
    }

    function closeDialog(id) {
        const dialog = windows.get(id);
        if (!dialog.open) return;
        dialog.close();
        const back = focusBeforeDialog.get(id);
        if (back && back !== document.body && back.isConnected && !back.hidden) back.focus();
        else document.activeElement?.blur();
    }

    function dialogKey(event, window) {
        const dialog = windows.get(window.id);
        if (event.key === "Escape") {
            event.preventDefault();
            if (window.escapeCloses) closeDialog(window.id);
        } else if (event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey) {
            // The focus stays in the dialog: Tab goes round its controls.
            const stops = [...dialog.querySelectorAll(".client button, .client input:not([disabled])")];
            const at = stops.indexOf(document.activeElement);
            const next = stops[(at + (event.shiftKey ? -1 : 1) + stops.length) % stops.length];
            event.preventDefault();
            next.focus();
        } else {
            const letter = chordLetter(event);
            const target = letter && dialog.querySelector(`[data-access-key="${letter}"]`);
            if (target) {
                event.preventDefault();
                target.focus();
                target.click();
            }
        }
        event.stopPropagation();
    }

    // ---- The results ----------------------------------------------------------------------

    // Select all and copy with the platform's own command key (Cmd on a Mac), as in any text;
    // typing and pasting change nothing, the text being read-only.
    function resultsKey(event) {
        const command = isMac ? event.metaKey && !event.ctrlKey : event.ctrlKey && !event.metaKey;
        if (!command || event.altKey) return;
        const key = event.key.toLowerCase();
        if (key === "a") {
            event.preventDefault();
            memo.select();
        } else if (key === "c" && navigator.clipboard) {
            event.preventDefault();
            navigator.clipboard.writeText(memo.value.slice(memo.selectionStart, memo.selectionEnd));
        }
    }

    // ---- Keys of the whole page -----------------------------------------------------------

    function pageKeyDown(event) {
        if (event.key === "Alt") {
            altAlone = !event.repeat || altAlone;
            return;
        }
        altAlone = false;
        if (openDialog() || event.defaultPrevented) return;
        if (event.key === "F10" && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
            event.preventDefault();
            if (inMenuBar) leaveMenuBar();
            else enterMenuBar();
            return;
        }
        const letter = chordLetter(event);
        if (letter) {
            const index = menus.findIndex(m => m.key === letter);
            if (index >= 0) {
                event.preventDefault();
                enterMenuBar(index);
                openMenu(index, "first");
            }
            return;
        }
        if (inMenuBar && document.getElementById("MainMenu1").contains(document.activeElement)) menuBarKey(event);
    }

    // Alt (a Mac's Option) pressed and released alone moves into the menu bar, or out of it.
    function pageKeyUp(event) {
        if (event.key !== "Alt" || !altAlone) return;
        altAlone = false;
        if (openDialog()) return;
        event.preventDefault();
        if (inMenuBar) leaveMenuBar();
        else enterMenuBar();
    }

    // ---- The page -------------------------------------------------------------------------

    // A screen narrower than a window shows the window scaled, whole and without sideways scrolling.
    function fitToScreen() {
        const room = document.documentElement.clientWidth - 8;
        for (const window of windows.values()) {
            window.style.zoom = "";
            const width = window.offsetWidth;
            if (width > room && width > 0) window.style.zoom = String(room / width);
        }
    }

    function quit() {
        const main = windows.get(FORM1);
        main.remove();
        const again = element("button", {type: "button"}, "Rouvrir ZAV");
        again.addEventListener("click", () => location.reload());
        desktop.append(element("p", {className: "closed-note"}, "ZAV est fermé.", again));
        again.focus();
    }

    function start(module) {
        core = module;
        core._zav_start();
        text = JSON.parse(core.UTF8ToString(core._zav_description()));
        for (const window of text.windows) {
            windows.set(window.id, window.id === FORM1 ? buildMainWindow(window) : buildDialog(window));
        }
        document.getElementById("loading").remove();
        desktop.append(...windows.values());
        redraw();
        fitToScreen();
        document.addEventListener("keydown", pageKeyDown);
        document.addEventListener("keyup", pageKeyUp);
        window.addEventListener("resize", fitToScreen);
        window.addEventListener("orientationchange", fitToScreen);
        // When the menu bar began to work, in milliseconds from navigation: the tests wait for it
        // and the figures read it.
        document.documentElement.dataset.ready = String(Math.round(performance.now()));
    }

    function failed(why) {
        const loading = document.getElementById("loading");
        if (loading) loading.textContent = `ZAV n’a pas pu s’ouvrir : ${why}`;
    }

    navigator.keyboard?.getLayoutMap?.().then(map => { layoutMap = map; }, () => {});
    if (typeof createZavCore !== "function") {
        failed("zav.js n’a pas été chargé.");
        return;
    }
    createZavCore({
        onRedraw: redraw,
        onShowModal: showModal,
        onClose: id => (id === FORM1 ? quit() : closeDialog(id)),
    }).then(start, error => failed(String(error?.message ?? error)));
    if ("serviceWorker" in navigator) {
        window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
    }
})();
