#pragma once

#include "AppFrame.h"
#include "SectionRegistry.h"

// The sections as the frame registers them, for the workspace's objects built without a frame.
inline const SectionRegistry& frameSections() {
    static const SectionRegistry sections = [] {
        SectionRegistry registered;
        AppFrame::registerSections(registered);
        return registered;
    }();
    return sections;
}
