#include "platform.h"

// Windows: the window system is always there and start-up needs nothing before Qt.

struct PlatformStartup::Work {};

std::string MissingDisplayReason()
{
    return {};
}

QString QtTranslationsFolder()
{
    return QStringLiteral(":/translations");
}

PlatformStartup::PlatformStartup() = default;
PlatformStartup::~PlatformStartup() = default;

void PlatformStartup::Finish() {}
