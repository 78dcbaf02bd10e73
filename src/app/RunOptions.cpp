/*
 * Turns the command line into option fields in one pass from left to right, stopping at the first
 * mistake with a message for the user. Options that take a value pull the next argument through a
 * shared helper, and numbers must be valid to their last character. Rules that involve several
 * options are checked after the pass, so the order of arguments does not matter.
 */
#include "app/RunOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Comparing end with text rejects an empty argument, where strtod reads nothing; the other tests
// reject trailing characters, overflow, infinity and NaN.
bool ToDouble(const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && std::isfinite(out);
}
}  // namespace

const char* RunOptions::Usage() {
    return "usage: shark-game [--headless] [--seed N] [--store PATH] [--script FILE] [--autoplay] [--minutes M]\n"
           "                  [--profile offers|none] [--csv PATH]\n"
           "                  [--screenshot PATH [--after SECONDS]] [--window WIDTHxHEIGHT] [--content DIR] [--verbose]\n"
           "                  [--skip-tutorial]\n";
}

// Starts at 1 to skip the program's name. A repeated option takes its last value. On false, fields
// set by earlier arguments keep their new values, so the caller should not go on with them.
bool RunOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken as it is: "--store --headless" makes "--headless" the path.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") headless = true;
        else if (arg == "--autoplay") autoplay = true;
        else if (arg == "--verbose") verbose = true;
        else if (arg == "--skip-tutorial") skipTutorial = true;
        else if (arg == "--window") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char rest = 0;
            // The extra %c catches trailing text: "390x844" fills two fields and passes,
            // "390x844px" fills three and "390" only one, so both are refused.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--window needs WIDTHxHEIGHT in pixels, e.g. 390x844 (64 to 8192 each)";
                return false;
            }
            windowWidth = w;
            windowHeight = h;
        }
        else if (arg == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            errno = 0;
            seed = std::strtoull(v, &end, 10);
            // Rejects a number too big for 64 bits, trailing characters, and an empty argument.
            if (errno || *end || !*v) {
                error = "--seed needs a whole number";
                return false;
            }
        } else if (arg == "--store") {
            if (!value(v)) return false;
            storePath = v;
        } else if (arg == "--script") {
            if (!value(v)) return false;
            scriptPath = v;
        } else if (arg == "--profile") {
            if (!value(v)) return false;
            profile = v;
            // Checked here because the runner quietly falls back to the bot's default for a name
            // it does not know.
            if (profile != "offers" && profile != "none") {
                error = "--profile needs offers (take every reward offer) or none (take none)";
                return false;
            }
        } else if (arg == "--csv") {
            if (!value(v)) return false;
            csvPath = v;
        } else if (arg == "--content") {
            if (!value(v)) return false;
            contentFolder = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            screenshotPath = v;
        } else if (arg == "--minutes" || arg == "--after") {
            if (!value(v)) return false;
            double d = 0;
            // Both options share this check; the conditional below then selects which of the two
            // fields is assigned.
            if (!ToDouble(v, d) || d < 0) {
                error = arg + " needs a number of zero or more";
                return false;
            }
            (arg == "--minutes" ? minutes : screenshotAfter) = d;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Waits until the loop is over, so --autoplay may also come after --profile or --csv.
    if ((!profile.empty() || !csvPath.empty()) && !autoplay) {
        error = "--profile and --csv are for the bot: add --autoplay";
        return false;
    }
    return true;
}
