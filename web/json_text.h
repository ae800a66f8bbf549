// JSON text written piece by piece, the commas put in where they belong: how the page's module
// answers the page, and how the build writes what the windows are made of into index.html.
#pragma once

#include <string>
#include <string_view>

class JsonText {
public:
    void Clear() { text.clear(); }
    const std::string& Text() const { return text; }

    // '{' or '[' opening an object or a list, wherever a value may stand; and its end.
    void Open(char bracket);
    void Close(char bracket) { text += bracket; }

    // A field's name, its value to follow; or the name with its value.
    void Field(std::string_view name);
    void Field(std::string_view name, std::string_view value);
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, int value);
    void Field(std::string_view name, bool value);

    // A value in a list.
    void Value(bool value);
    void Value(int value);

private:
    void Separate();
    void Quoted(std::string_view value);

    std::string text;
};
