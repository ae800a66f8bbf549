// Makes a current browser one of the oldest the page serves (Safari 15.4 and 16, Chrome 109,
// Firefox ESR 115): what they lack is taken away before the page's first script runs.
"use strict";
(() => {
    // Deleted where it is defined: on the object itself or on the first prototype that has it.
    function remove(object, ...names) {
        for (const name of names) {
            let owner = object;
            while (owner && !Object.prototype.hasOwnProperty.call(owner, name)) owner = Object.getPrototypeOf(owner);
            if (owner) delete owner[name];
        }
    }
    remove(Element.prototype, "checkVisibility");                        // Safari 17.4
    remove(HTMLElement.prototype, "popover", "showPopover", "hidePopover", "togglePopover"); // Safari 17
    remove(HTMLDialogElement.prototype, "requestClose", "closedBy");     // Chrome 134
    remove(window, "CloseWatcher");                                      // Chrome 126
    remove(Navigator.prototype, "keyboard", "userAgentData");            // Chromium's alone
    // CSS zoom (Firefox 126): a style that does not know it, and CSS.supports saying so.
    remove(document.documentElement.style, "zoom");
    if ("zoom" in document.documentElement.style) {
        // Chromium answers for every style property on the style itself: each element's style is
        // then seen through a proxy that knows no zoom.
        const style = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "style");
        const seen = new WeakMap();
        const withoutZoom = real => new Proxy(real, {
            has: (target, name) => name !== "zoom" && name in target,
            get: (target, name) => {
                if (name === "zoom") return undefined;
                const value = target[name];
                return typeof value === "function" ? value.bind(target) : value;
            },
            set: (target, name, value) => {
                if (name !== "zoom") target[name] = value;
                return true;
            },
        });
        Object.defineProperty(HTMLElement.prototype, "style", {
            configurable: true, enumerable: true,
            get() {
                const real = style.get.call(this);
                if (!seen.has(real)) seen.set(real, withoutZoom(real));
                return seen.get(real);
            },
            set(value) { style.set.call(this, value); },
        });
    }
    const supports = CSS.supports;
    CSS.supports = function (...query) {
        return /^\s*\(?\s*zoom\b/i.test(String(query[0])) ? false : supports.apply(CSS, query);
    };
    // WebAssembly's vector instructions (Safari 16.4): a module whose code holds their prefix, or
    // whose types hold their value type, does not validate (a crude reading, never too lenient).
    const validate = WebAssembly.validate;
    WebAssembly.validate = bytes => {
        const seen = ArrayBuffer.isView(bytes) ? new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength)
                                               : new Uint8Array(bytes);
        return !seen.some(byte => byte === 0xfd || byte === 0x7b) && validate(bytes);
    };
    // An attribute the browser does not know does nothing: closedby is as good as not set.
    const setAttribute = Element.prototype.setAttribute;
    Element.prototype.setAttribute = function (name, value) {
        if (String(name).toLowerCase() !== "closedby") setAttribute.call(this, name, value);
    };
})();
