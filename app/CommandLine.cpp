/*
 * Turns the argument list into a CommandLine in one pass, then checks options against each other.
 * The first mistake ends the work and returns what was read so far with `error` set, so a caller
 * must look at `error` before using the other fields. Rules that involve two options wait until
 * the pass is over, which lets --level stand before or after --autoplay.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "platform/device/SystemLanguage.h"

namespace {

// Reads the whole text as one number, or gives nothing. std::from_chars stops quietly at the first
// character it cannot use, so the end is compared too: "12" is read, while "12px", "+12" and an
// empty text are refused.
template <class T>
std::optional<T> number(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// "WxH" with each side from 1 to 16384 pixels.
bool readSize(std::string_view text, int& width, int& height) {
  // Splits at the first small x: "1280x720" gives "1280" and "720". In "12x34x5" the second part
  // is "34x5", which is no number, so the size is refused.
  const auto x = text.find('x');
  if (x == std::string_view::npos) {
    return false;
  }
  const auto w = number<int>(text.substr(0, x));
  const auto h = number<int>(text.substr(x + 1));
  constexpr int kLargest = 16384;
  if (!w || !h || *w < 1 || *h < 1 || *w > kLargest || *h > kLargest) {
    return false;
  }
  // Written only once both sides have passed, so a refused size leaves the caller's values as they
  // were.
  width = *w;
  height = *h;
  return true;
}

}  // namespace

// This text is written by hand and must change together with parse() and the defaults: the
// 1280x720 window, the 60 frames of a screenshot and the 1/60 second frame time are all repeated
// here.
std::string CommandLine::usage() {
  return "Usage: orbwright [options]\n"
         "\n"
         "Options:\n"
         "  --headless            run without a window (the default when there is no display)\n"
         "  --window WxH          open a window of W by H (the default when DISPLAY or\n"
         "                        WAYLAND_DISPLAY is set: 1280x720)\n"
         "  --portrait            a 720x1280 window;  --landscape: a 1280x720 window\n"
         "  --fullscreen          fill the screen\n"
         "  --screenshot FILE     draw the frames (offscreen when there is no display) and write\n"
         "                        the last one to FILE as a PNG; with --level N, of level N\n"
         "                        (default: after 60 frames)\n"
         "  --tour DIR            walk past every screen (consent, title, settings, a test\n"
         "                        ad, level select, a level, a dialog, the clue map, the win\n"
         "                        and loss panels) and write a picture of each to DIR\n"
         "                        (offscreen without a display)\n"
         "  --frames N            exit after N frames\n"
         "  --seconds S           exit after S seconds of game time\n"
         "                        With neither and no --autoplay the game runs in real time\n"
         "                        until interrupted: Ctrl-C (SIGINT) or SIGTERM saves progress,\n"
         "                        prints the scenes passed and exits with 0.\n"
         "  --frame-time S        seconds per frame (default 0.016667); a window played by a\n"
         "                        person follows the clock instead\n"
         "  --data DIR            the writable data folder (setting dataFolder)\n"
         "  --assets DIR          the read-only assets folder\n"
         "  --settings FILE       a settings file read after assets/settings.json (default:\n"
         "                        settings.json in the data folder, when there is one)\n"
         "  --language NAME       the device language, e.g. Spanish or es (setting\n"
         "                        device.language); without it the language and the country\n"
         "                        come from LANGUAGE, LC_ALL, LC_MESSAGES or LANG\n"
         "  --set KEY=VALUE       any setting, e.g. --set net.totalTimeoutSeconds=30; a key\n"
         "                        nothing reads is warned about, and a number setting keeps\n"
         "                        its value when given something else\n"
         "  --log-stderr          echo the whole debug log to stderr (warnings and errors\n"
         "                        always go there)\n"
         "  --autoplay            let the autopilot play a new player's journey: intro, title\n"
         "                        screen, level select and every level, one line each\n"
         "  --level N             with --autoplay, play only level N and print the result;\n"
         "                        with --screenshot, open level N\n"
         "  --maze-picture        with --screenshot and --level: draw the level's maze from\n"
         "                        above (walls, items, the Queen's route, start and rabbit)\n"
         "  --ads-report [DATA]   summarise the ad decision journal of the data folder, or of\n"
         "                        DATA (a data folder or a journal file), and exit\n"
         "  --help                show this text\n"
         "\n"
         "Exit status: 0 when the run ends as asked (with --autoplay: every level won); 1 when\n"
         "the settings or the level catalogue cannot be used, or the autopilot does not win;\n"
         "2 for a bad command line, a --language that names no language or a --level beyond\n"
         "the catalogue. Warnings and errors are printed on stderr as \"orbwright: warning: "
         "...\".\n";
}

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  using Mode = CommandLine::Mode;
  CommandLine line;
  // Returns a copy of `line` as it stands, with the message added, so each mistake can end parse()
  // in one statement.
  auto fail = [&line](std::string message) {
    line.error = std::move(message);
    return line;
  };
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop does not
    // read it as an option. It takes whatever follows, even a text that starts with dashes, and
    // gives nothing at the end of the line.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--headless") {
      line.mode = Mode::Headless;
    } else if (arg == "--fullscreen") {
      line.fullscreen = true;
    } else if (arg == "--portrait" || arg == "--landscape") {
      // Sets the size alone and leaves the mode as it is. The last size option wins: "--window
      // 800x600 --portrait" ends as a 720x1280 window.
      line.windowWidth = arg == "--portrait" ? 720 : 1280;
      line.windowHeight = arg == "--portrait" ? 1280 : 720;
    } else if (arg == "--window") {
      auto v = value();
      if (!v || !readSize(*v, line.windowWidth, line.windowHeight)) {
        return fail("--window needs a size such as 1280x720, not '" + std::string(v.value_or("")) +
                    "'");
      }
      line.mode = Mode::Window;
    } else if (arg == "--screenshot" || arg == "--tour") {
      auto v = value();
      // An empty name is refused because draws() reads an empty string as "not asked for".
      if (!v || v->empty()) {
        return fail(std::string(arg) +
                    (arg == "--tour" ? " needs a folder" : " needs a file name"));
      }
      (arg == "--tour" ? line.tourFolder : line.screenshotFile) = *v;
    } else if (arg == "--log-stderr") {
      line.logToStderr = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--maze-picture") {
      line.mazePicture = true;
    } else if (arg == "--ads-report") {
      // The value is optional here, so the next argument is looked at before it is taken.
      // "--ads-report logs" reads `logs`, while in "--ads-report --log-stderr" the second word
      // stays an option.
      const bool named = i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--");
      // An empty string still fills the optional, which tells a report on the data folder apart
      // from no report at all.
      line.adsReport = named ? std::string(argv[++i]) : std::string();
      // The report only reads files.
      line.mode = Mode::Headless;
    } else if (arg == "--level") {
      auto v = value();
      // A missing value and an unreadable one both end as no level and share the message below.
      // Only the lower bound is checked here; the size of the catalogue is not known at this
      // point.
      line.level = v ? number<int>(*v) : std::nullopt;
      if (!line.level || *line.level < 1) {
        return fail("--level needs a level number from 1, not '" + std::string(v.value_or("")) +
                    "'");
      }
    } else if (arg == "--frames" || arg == "--seconds" || arg == "--frame-time" ||
               arg == "--data" || arg == "--assets" || arg == "--settings" || arg == "--language" ||
               arg == "--set") {
      auto v = value();
      if (!v) {
        return fail(std::string(arg) + " needs a value");
      }
      if (arg == "--frames") {
        line.frames = number<long long>(*v);
        // Zero frames is accepted; only negative counts and unreadable texts are refused.
        if (!line.frames || *line.frames < 0) {
          return fail("--frames needs a whole number of frames, not '" + std::string(*v) + "'");
        }
      } else if (arg == "--seconds" || arg == "--frame-time") {
        auto s = number<double>(*v);
        // --seconds may be 0, but --frame-time may not, since a frame of no length would never
        // move game time on.
        if (!s || *s < 0 || (arg == "--frame-time" && *s <= 0)) {
          return fail(std::string(arg) + " needs a positive number of seconds, not '" +
                      std::string(*v) + "'");
        }
        if (arg == "--seconds") {
          line.seconds = *s;
        } else {
          line.frameSeconds = *s;
        }
      } else if (arg == "--data") {
        // The shorthands join the same list as --set, in the order typed, so "--data a --set
        // dataFolder=b" leaves two entries with `b` last.
        line.settings.emplace_back("dataFolder", *v);
      } else if (arg == "--assets") {
        line.assetsFolder = *v;
      } else if (arg == "--settings") {
        line.settingsFile = *v;
      } else if (arg == "--language") {
        // The name is checked now, so that a misspelt language stops with a message; the text is
        // stored as typed, not as the language it was matched to.
        if (!v->empty() && !orb::languageFromName(*v)) {
          return fail("--language needs a language name or code, e.g. Spanish or es, not '" +
                      std::string(*v) + "'");
        }
        line.settings.emplace_back("device.language", *v);
      } else {
        // Splits at the first equals sign, so a value may hold more of them: "a=b=c" sets `a` to
        // "b=c". "KEY=" gives an empty value, but a missing key is refused.
        const auto eq = v->find('=');
        if (eq == std::string_view::npos || eq == 0) {
          return fail("--set needs KEY=VALUE, not '" + std::string(*v) + "'");
        }
        line.settings.emplace_back(std::string(v->substr(0, eq)), std::string(v->substr(eq + 1)));
      }
    } else {
      return fail("unknown option '" + std::string(arg) + "' (see --help)");
    }
  }
  // These checks need the whole line, since the partner option may come later than the one that
  // depends on it.
  if (line.level && !line.autoplay && line.screenshotFile.empty()) {
    return fail("--level is only read with --autoplay or --screenshot");
  }
  if (line.mazePicture && (line.screenshotFile.empty() || !line.level)) {
    return fail("--maze-picture needs --screenshot FILE and --level N");
  }
  if (line.draws()) {
    // At this point Headless can only come from an explicit option, as the default is Auto. The
    // last option that sets the mode counts, so a --window after --headless passes.
    if (line.mode == Mode::Headless) {
      return fail(std::string(line.tourFolder.empty() ? "--screenshot" : "--tour") +
                  " draws, so it cannot be --headless");
    }
    if (line.autoplay && !line.tourFolder.empty()) {
      return fail("--tour walks the screens itself, so it cannot be --autoplay");
    }
    // Replaces Auto too, so a run that writes pictures does not depend on a display being found.
    line.mode = Mode::Window;
    // A screenshot run needs an end, so it gets 60 frames unless --frames gave a number. A tour
    // gets no such limit, which could cut it off before its last screen.
    if (!line.frames && line.tourFolder.empty()) {
      line.frames = 60;
    }
  }
  return line;
}
