/*
 * Runs FcInit on a thread started at construction; the destructor joins it, since destroying a
 * joinable std::thread terminates the program.
 */
#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

FontConfigurationLoader::FontConfigurationLoader()
    : loader_([] { FcInit(); })
{
}

FontConfigurationLoader::~FontConfigurationLoader()
{
    WaitUntilLoaded();
}

void FontConfigurationLoader::WaitUntilLoaded()
{
    if (loader_.joinable()) {
        loader_.join();
    }
}
