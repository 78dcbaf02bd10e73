#pragma once
// Opens web pages (the privacy policy, the terms) in a new browser tab, leaving the game where it is.
#include "engine/platform/Services.h"

class WebPageOpener : public PageOpener {
public:
    void Open(const std::string& address) override;
};
