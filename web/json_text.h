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
    template <class T>
    void Field(std::string_view name, const T& value)
    {
        Field(name);
        Value(value);
    }

    // A field whose value is a list of objects, one for each element, written by each(element).
    template <class Range, class Each>
    void List(std::string_view name, const Range& range, Each each)
    {
        Field(name);
        Open('[');
        for (const auto& element : range) {
            Open('{');
            each(element);
            Close('}');
        }
        Close(']');
    }

    // A value in a list, or after its field's name.
    void Value(std::string_view value);
    void Value(const char* value) { Value(std::string_view(value)); }
    void Value(int value);
    void Value(bool value);

private:
    void Separate();

    std::string text;
};
