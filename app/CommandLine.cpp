#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "platform/device/SystemLanguage.h"

namespace {

template <class T>
std::optional<T> number(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string CommandLine::usage() {
  return "Usage: orbwright [options]\n"
         "\n"
         "Options:\n"
         "  --headless            run without a window (the default)\n"
         "  --frames N            exit after N frames\n"
         "  --seconds S           exit after S seconds of game time\n"
         "                        With neither and no --autoplay the game runs in real time\n"
         "                        until interrupted: Ctrl-C (SIGINT) or SIGTERM saves progress,\n"
         "                        prints the scenes passed and exits with 0.\n"
         "  --frame-time S        seconds per headless frame (default 0.016667)\n"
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
         "  --level N             with --autoplay, play only level N and print the result\n"
         "  --help                show this text\n"
         "\n"
         "Exit status: 0 when the run ends as asked (with --autoplay: every level won); 1 when\n"
         "the settings or the level catalogue cannot be used, or the autopilot does not win;\n"
         "2 for a bad command line, a --language that names no language or a --level beyond\n"
         "the catalogue. Warnings and errors are printed on stderr as \"orbwright: warning: "
         "...\".\n";
}

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  CommandLine line;
  auto fail = [&line](std::string message) {
    line.error = std::move(message);
    return line;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--log-stderr") {
      line.logToStderr = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--level") {
      auto v = value();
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
        if (!line.frames || *line.frames < 0) {
          return fail("--frames needs a whole number of frames, not '" + std::string(*v) + "'");
        }
      } else if (arg == "--seconds" || arg == "--frame-time") {
        auto s = number<double>(*v);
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
        line.settings.emplace_back("dataFolder", *v);
      } else if (arg == "--assets") {
        line.assetsFolder = *v;
      } else if (arg == "--settings") {
        line.settingsFile = *v;
      } else if (arg == "--language") {
        if (!v->empty() && !orb::languageFromName(*v)) {
          return fail("--language needs a language name or code, e.g. Spanish or es, not '" +
                      std::string(*v) + "'");
        }
        line.settings.emplace_back("device.language", *v);
      } else {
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
  if (line.level && !line.autoplay) {
    return fail("--level is only read with --autoplay");
  }
  return line;
}
