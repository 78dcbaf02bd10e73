#pragma once
// Opens web pages in the desktop's browser through xdg-open (started directly, never via a shell,
// so an address cannot run commands).
#include "engine/platform/Services.h"

#include <vector>

class DesktopPageOpener : public PageOpener {
public:
    std::string program = "xdg-open";
    int launched = 0;  // how many openers were started

    ~DesktopPageOpener() override;
    void Open(const std::string& address) override;

private:
    void Reap();
    std::vector<int> children;  // openers not yet collected (they usually end at once)
};
