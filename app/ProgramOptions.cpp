// Parsing the command line: numbers are plain decimal digits within their bounds, files are not empty.
#include "app/ProgramOptions.h"

#include <cstdio>
#include <cstdlib>

#include "engine/text/PlainNumber.h"

namespace {

// One numeric option's value, or false with one line printed.
bool ParseNumberOption(const char* name, const char* text, long long min, long long max, long long& out) {
    // The reason ParseWhole leaves in why ends the printed line, after the option's name and the
    // text as typed.
    std::string why;
    if (engine::PlainNumber::ParseWhole(text, min, max, out, why)) return true;
    std::fprintf(stderr, "drivingschool: %s '%s' %s\n", name, text, why.c_str());
    return false;
}

// Maps an option to the field that stores its text, or null for other names. Parse calls it twice:
// first as a test that the option is known, later for the place to write. Empty values pass, so an
// empty --screenshot still means none.
std::string* TextOption(ProgramOptions& opt, const std::string& arg) {
    if (arg == "--data") return &opt.dataDir;
    if (arg == "--assets") return &opt.assetsDir;
    if (arg == "--scene") return &opt.scene;
    if (arg == "--screenshot") return &opt.screenshot;
    if (arg == "--audio-out") return &opt.audioOut;
    return nullptr;
}

// A file option's value: refused when empty.
bool FileOption(const char* name, const char* value, std::optional<std::string>& out) {
    // An optional holding an empty string would still count as given, and SessionRun would start
    // recording with no file to write to.
    if (*value == '\0') {
        std::fprintf(stderr, "drivingschool: %s needs a file name\n", name);
        return false;
    }
    out = value;
    return true;
}

}  // namespace

void ProgramOptions::PrintUsage() {
    std::fprintf(stderr,
                 "usage: drivingschool [--headless] [--frames N] [--start-time UNIX] [--seed N] [--data DIR]"
                 " [--assets DIR] [--scene NAME] [--screenshot FILE] [--input FILE] [--record FILE]"
                 " [--checksum N] [--audio-out FILE]\n");
}

bool ProgramOptions::Parse(int argc, char** argv, ProgramOptions& opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            opt.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            // Exits on the spot, so later arguments are not looked at; a bad option placed before
            // --help is still refused first.
            std::exit(0);
        }
        // Tested before the value is, so a misspelt last option is called unknown rather than
        // short of a value. A new option with a value needs a place here and a branch below, or an
        // entry in TextOption: the last branch dereferences that result unchecked.
        const bool known = arg == "--frames" || arg == "--start-time" || arg == "--seed" ||
                           arg == "--checksum" || arg == "--input" || arg == "--record" ||
                           TextOption(opt, arg);
        if (!known) {
            std::fprintf(stderr, "drivingschool: unknown option '%s'\n", arg.c_str());
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "drivingschool: %s needs a value\n", arg.c_str());
            return false;
        }
        // The next argument is taken whatever it looks like: "--data --headless" sets the folder
        // to "--headless" and leaves headless off.
        const char* v = argv[++i];
        // Holds a parsed value on its way into an optional or narrower field, which
        // ParseNumberOption cannot write directly.
        long long number = 0;
        if (arg == "--frames") {
            if (!ParseNumberOption("--frames", v, 1, kMaxFrames, opt.frames)) return false;
        } else if (arg == "--start-time") {
            if (!ParseNumberOption("--start-time", v, 0, kMaxStartTime, number)) return false;
            opt.startTime = number;
        } else if (arg == "--seed") {
            if (!ParseNumberOption("--seed", v, 0, kMaxSeed, number)) return false;
            // The cast loses nothing, as kMaxSeed is the largest 32-bit unsigned value.
            opt.seed = static_cast<uint32_t>(number);
        } else if (arg == "--checksum") {
            // Starting at 1 keeps 0 free to mean off.
            if (!ParseNumberOption("--checksum", v, 1, kMaxFrames, opt.checksumEvery)) return false;
        } else if (arg == "--input") {
            if (!FileOption("--input", v, opt.input)) return false;
        } else if (arg == "--record") {
            if (!FileOption("--record", v, opt.record)) return false;
        } else {
            *TextOption(opt, arg) = v;
        }
    }
    return true;
}
