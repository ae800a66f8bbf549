#include "json_text.h"

void JsonText::Separate()
{
    // A quoted value ends in a quote mark, so a bracket or colon inside it can't suppress the
    // comma.
    if (!text.empty() && text.back() != '{' && text.back() != '[' && text.back() != ':') {
        text += ',';
    }
}

void JsonText::Open(char bracket)
{
    Separate();
    text += bracket;
}

void JsonText::Field(std::string_view name)
{
    Value(name);
    text += ':';
}

void JsonText::Value(std::string_view value)
{
    constexpr char Hex[] = "0123456789abcdef";
    Separate();
    text += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '<') {
            // '<' escaped too: no text can end the <script> element index.html carries it in.
            text += "\\u00";
            text += Hex[(c >> 4) & 0xf];
            text += Hex[c & 0xf];
        } else {
            text += c;
        }
    }
    text += '"';
}

void JsonText::Value(int value)
{
    Separate();
    text += std::to_string(value);
}

void JsonText::Value(bool value)
{
    Separate();
    text += value ? "true" : "false";
}
