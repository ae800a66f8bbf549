// Checks a document against the HTML standard's rules with html-validate (pinned, from npm): the
// page's document as the browser built it, given on standard input. Prints each error and exits
// 1 if there is any.
"use strict";
const {HtmlValidate} = require("html-validate");

let html = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", chunk => { html += chunk; });
process.stdin.on("end", async () => {
    const report = await new HtmlValidate({extends: ["html-validate:standard"]}).validateString(html);
    for (const result of report.results) {
        for (const message of result.messages) {
            const line = html.split("\n")[message.line - 1] ?? "";
            console.log(`${message.ruleId}: ${message.message} (line ${message.line}: ` +
                        `${line.slice(Math.max(0, message.column - 40), message.column + 40).trim()})`);
        }
    }
    process.exit(report.valid ? 0 : 1);
});
