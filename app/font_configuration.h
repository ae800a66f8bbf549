#pragma once

#include <thread>

// Loads the system's font configuration (fontconfig) on a thread of its own. Reading it is the
// longest single step before the main window can draw any text, and it needs nothing from Qt,
// so the program starts it first and lets it run on another core while Qt connects to the
// display. Qt then finds the configuration already loaded.
class FontConfigurationLoader {
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    // Returns once the configuration is loaded; call it before the first text is laid out, so
    // that Qt does not start loading a second copy meanwhile.
    void WaitUntilLoaded();

private:
    std::thread loader_;
};
