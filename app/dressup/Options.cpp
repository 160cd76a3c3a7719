/*
 * Turns the command line into an Options value, walking the arguments once from left to right.
 * Text for a field of Options is checked before the field is written, and the first bad argument
 * ends the walk with a message in error. Fields set before that point keep their new values, so o
 * is complete only when the result is Run. Device flags go straight to the engine instead of into
 * o.
 */
#include "app/dressup/Options.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/device/Device.h"
#include "framework/tables/LanguageCodes.h"

namespace dressup {

const char* Usage() {
    // Static, so the pointer from c_str() stays valid after the return.
    static const std::string text =
        std::string("usage: dressup [--headless] [--script FILE] [--data-dir DIR] [--pictures-dir DIR] [--content DIR]\n"
                    "               [--seed N] [--lang CODE] [--debug|--no-debug] [--screen WxH] [--dpi N] [--frames N] [--fps N]\n"
                    "               [--max-file-mb N]\n"
                    "phone stand-ins:\n") +
        engine::DeviceFlagsHelp();
    return text.c_str();
}

namespace {
// Succeeds only when from_chars uses up the whole text: "12x" stops at the x and fails, as do a
// leading space, a plus sign and a value too large for T.
template <class T>
bool Number(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A language code as the game knows it: its number or name ("10", "English"), or a locale that names a
// known language ("en_GB", "zh_TW.UTF-8").
bool KnownLanguage(const std::string& v) {
    if (Zelt::ParseLanguageCode(v)) return true;
    // Requiring a letter first means a number that ParseLanguageCode refused is not tried again as
    // a locale. The cast matters because isalpha is undefined for negative char values.
    if (v.size() > 64 || !std::isalpha((unsigned char)v[0])) return false;
    for (char c : v)
        if (!std::isalnum((unsigned char)c) && c != '_' && c != '-' && c != '.' && c != '@') return false;
    return Zelt::LanguageFromLocale(v) != int(Zelt::SystemLanguage::Unknown);
}
}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits long flags at the first '=' only, so "--content=a=b" gives the flag "--content"
        // and the value "a=b".
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag.resize(eq);
        }
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            // Advancing i consumes the next argument whatever it looks like: "--script --headless"
            // takes "--headless" as the file name.
            v = args[++i];
            return true;
        };
        auto noValue = [&] {
            // Tests for presence, not content, so "--debug=" is refused too.
            if (inlineValue) {
                error = flag + " takes no value";
                return false;
            }
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            // Returns at once, so arguments after it are not checked, but an error before it is
            // reported first.
            return ParseResult::Help;
        } else if (flag == "--headless") {
            if (!noValue()) return ParseResult::Error;
            o.headless = true;
        } else if (flag == "--debug" || flag == "--no-debug") {
            if (!noValue()) return ParseResult::Error;
            o.debug = flag == "--debug";
        } else if (flag == "--script" || flag == "--data-dir" || flag == "--pictures-dir" || flag == "--content" ||
                   flag == "--lang") {
            if (!value(v)) return ParseResult::Error;
            if (v.empty()) {
                error = flag + " needs a non-empty value";
                return ParseResult::Error;
            }
            if (flag == "--script") o.script = v;
            else if (flag == "--data-dir") o.dataDir = v;
            else if (flag == "--pictures-dir") o.picturesDir = v;
            else if (flag == "--content") o.contentDir = v;
            else if (!KnownLanguage(v)) {
                error = "--lang needs a known language code (a number 0..42, a name such as English, or a locale "
                        "such as zh_TW), not \"" + v + "\"";
                return ParseResult::Error;
            } else o.lang = v;
        } else if (flag == "--seed") {
            std::uint64_t n;
            if (!value(v)) return ParseResult::Error;
            // n has no value until Number succeeds, so it is read only past this check. Being
            // unsigned, it makes "-1" fail rather than wrap.
            if (!Number(v, n)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.seed = n;
        } else if (flag == "--screen") {
            if (!value(v)) return ParseResult::Error;
            auto x = v.find_first_of("xX");
            int w = 0, h = 0;
            // For "1080x1920", x is 4 and the halves are "1080" and "1920". The npos test must
            // come first, because x + 1 would wrap to 0. "800x" leaves an empty half, which Number
            // rejects.
            if (x == std::string::npos || !Number(v.substr(0, x), w) || !Number(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > 16384 || h > 16384) {
                error = "--screen needs WxH in pixels (1..16384), not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (flag == "--dpi") {
            if (!value(v)) return ParseResult::Error;
            float d = 0;
            // from_chars accepts "inf" and "nan", and nan would pass both comparisons, hence
            // isfinite.
            if (!Number(v, d) || !std::isfinite(d) || d <= 0 || d > 10000) {
                error = "--dpi needs a positive number, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.dpi = d;
        } else if (flag == "--frames") {
            if (!value(v)) return ParseResult::Error;
            int n = 0;
            // Zero is valid and differs from leaving the flag out, which keeps o.frames empty and
            // lets the front end choose.
            if (!Number(v, n) || n < 0) {
                error = "--frames needs a whole number >= 0, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.frames = n;
        } else if (flag == "--max-file-mb") {
            if (!value(v)) return ParseResult::Error;
            int n = 0;
            if (!Number(v, n) || n < 1 || n > 65536) {
                error = "--max-file-mb needs a whole number in 1..65536, not \"" + v + "\"";
                return ParseResult::Error;
            }
            // Kept in units of 2^20 bytes: ApplyOptions shifts it left by 20, so 2 becomes
            // 2097152.
            o.maxFileMb = n;
        } else if (flag == "--fps") {
            if (!value(v)) return ParseResult::Error;
            int n = 0;
            if (!Number(v, n) || n < 1 || n > 1000) {
                error = "--fps needs a whole number in 1..1000, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.fps = n;
        } else if (engine::IsDeviceFlag(flag)) {
            if (!value(v)) return ParseResult::Error;
            std::string why;
            // The phone stand-ins (country, API level, app id, storage permission, gallery file) take their
            // setting at once, so a bad value stops the program before anything starts.
            if (!engine::ApplyDeviceFlag(flag, v, &why)) {
                error = why;
                return ParseResult::Error;
            }
        } else {
            // Quotes args[i] rather than flag, which has already lost any "=value" part.
            error = "unknown argument \"" + args[i] + "\"";
            return ParseResult::Error;
        }
    }
    // Checked after the loop so that --headless may follow --script.
    if (!o.script.empty() && !o.headless) {
        error = "--script runs headless only; add --headless";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

}  // namespace dressup
