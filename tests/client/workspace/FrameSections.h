#pragma once

#include "AppFrame.h"
#include "SectionRegistry.h"

// The sections as the frame registers them, for the workspace's objects built without a frame.
inline const veltan::workspace::SectionRegistry& frameSections() {
    static const veltan::workspace::SectionRegistry sections = [] {
        veltan::workspace::SectionRegistry registered;
        veltan::app::AppFrame::registerSections(registered);
        return registered;
    }();
    return sections;
}
