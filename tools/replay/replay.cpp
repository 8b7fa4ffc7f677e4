// tessaron-replay: drives the calculator through the same view interface as
// the window and prints what the window would show.
//
//   tessaron-replay [SCRIPT]      (standard input without SCRIPT)
//
// One command a line; empty lines and lines starting with '#' are skipped:
//   set NAME TEXT   the user makes edit NAME's text TEXT (verbatim, the rest
//                   of the line; "set NAME" alone gives ""); always notifies
//   gas INDEX       the user picks entry INDEX of cbGas
//   unit INDEX      the user clicks button INDEX of rgUnit (0 kPa, 1 psi, 2 bar)
//   decimal TEXT    the user's decimal-separator setting becomes TEXT
//                   ("decimal" alone: no setting); initially "."
//   show            every control in tab order, NAME=VALUE (empty for a
//                   value that cannot be computed), then unused= and the
//                   edits marked as not used, in tab order
//   state           the calculator's fields, NAME=%.17g (nan when unknown)
// A malformed line is reported on standard error; the exit status is then 2.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calculator.h"
#include "gasnames.h"
#include "textwindow.h"

namespace {

using calc::Field;

constexpr std::string_view kUnitCaptions[] = {"kPa", "psi", "bar"};

// A line that is not a command.
struct Malformed {
  std::string why;
};

// An edit the user can type into.
std::optional<Field> EditByName(std::string_view name) {
  const calc::Control* control = calc::ControlNamed(name);
  if (!control || control->kind != calc::ControlKind::kEdit || control->readOnly)
    return std::nullopt;
  return control->field;
}

// A decimal index below `count`, nothing else.
std::optional<int> ParseIndex(std::string_view text, int count) {
  int value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value >= count) return std::nullopt;
  return value;
}

std::string Int(long long value) {
  char buf[32];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, ptr);
}

// As printf's %.17g in the C locale; "nan" for an unknown value.
std::string G17(double value) {
  if (value != value) return "nan";
  char buf[64];
#if defined(__cpp_lib_to_chars)
  const auto [ptr, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
  (void)ec;
  return std::string(buf, ptr);
#else
  // No floating-point to_chars in emscripten's C++ library; the tool never
  // sets a locale, so printf's is the C locale.
  const int length = std::snprintf(buf, sizeof buf, "%.17g", value);
  return std::string(buf, length > 0 ? static_cast<std::size_t>(length) : 0);
#endif
}

class Replay {
 public:
  Replay() : window_([this] { return decimal_; }) {}

  // Runs one line; appends what it prints to `out`.
  void Run(std::string_view line, std::string& out) {
    const std::size_t space = line.find(' ');
    const std::string_view command = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const bool hasRest = space != std::string_view::npos;

    if (command == "set") {
      if (!hasRest) throw Malformed{"set without an edit name"};
      const std::size_t nameEnd = rest.find(' ');
      const std::string_view name = rest.substr(0, nameEnd);
      const std::optional<Field> field = EditByName(name);
      if (!field) throw Malformed{"unknown edit \"" + std::string(name) + "\""};
      const std::string_view text =
          nameEnd == std::string_view::npos ? std::string_view() : rest.substr(nameEnd + 1);
      window_.view().UserType(*field, std::string(text));
    } else if (command == "gas") {
      const std::optional<int> index =
          ParseIndex(rest, static_cast<int>(window_.view().GasEntries().size()));
      if (!hasRest || !index) throw Malformed{"bad gas index \"" + std::string(rest) + "\""};
      window_.view().UserPickGas(*index);
    } else if (command == "unit") {
      const std::optional<int> index = ParseIndex(rest, calc::TextView::kUnitButtons);
      if (!hasRest || !index) throw Malformed{"bad unit index \"" + std::string(rest) + "\""};
      window_.view().UserClickUnit(*index);
    } else if (command == "decimal") {
      decimal_ = hasRest ? std::optional<std::string>(rest) : std::nullopt;
    } else if (command == "show" && !hasRest) {
      Show(out);
    } else if (command == "state" && !hasRest) {
      State(out);
    } else {
      throw Malformed{"unknown command \"" + std::string(line) + "\""};
    }
  }

 private:
  void Show(std::string& out) const {
    for (const calc::Control& control : calc::kControls) {
      out.append(control.name).append("=");
      switch (control.kind) {
        case calc::ControlKind::kEdit:
          out.append(window_.view().EditText(control.field));
          break;
        case calc::ControlKind::kGasList:
          if (const int gas = window_.view().GasIndex(); gas >= 0)
            out.append(window_.view().GasEntries()[gas].first);
          break;
        case calc::ControlKind::kUnitGroup:
          if (const int unit = window_.view().SelectedUnit();
              unit >= 0 && unit < calc::TextView::kUnitButtons)
            out.append(kUnitCaptions[unit]);
          break;
        case calc::ControlKind::kOther:
          break;
      }
      out.append("\n");
    }
    out.append("unused=");
    const char* space = "";
    for (const calc::Control& control : calc::kControls) {
      if (control.kind != calc::ControlKind::kEdit || !window_.view().IsMarked(control.field))
        continue;
      out.append(space).append(control.name);
      space = " ";
    }
    out.append("\n\n");
  }

  void State(std::string& out) const {
    const calc::State& s = window_.calculator().state();
    for (const calc::StateField& field : calc::kStateFields)
      out.append(field.name).append("=").append(G17(s.*field.member)).append("\n");
    out.append("FGas=").append(Int(s.FGas)).append("\n");
    out.append("FUnit=").append(Int(static_cast<int>(s.FUnit))).append("\n");
    out.append("\n");
  }

  std::optional<std::string> decimal_ = ".";
  calc::TextWindow window_;
};

void Write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int Fail(const std::string& message) {
  Write(stderr, "tessaron-replay: " + message + "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) return Fail("usage: tessaron-replay [SCRIPT]");

  std::FILE* in = argc == 2 ? std::fopen(argv[1], "rb") : stdin;
  if (!in) return Fail(std::string("cannot read ") + argv[1]);
  std::string script;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) script.append(buf, n);
  const bool readError = std::ferror(in) != 0;
  if (in != stdin) std::fclose(in);
  if (readError) return Fail("cannot read the script");

  // The name tables are loaded before the calculator exists, as in the program.
  const gasnames::NameTables tables;
  Replay replay;

  std::string_view rest = script;
  for (long long number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    std::string out;
    try {
      replay.Run(line, out);
    } catch (const Malformed& bad) {
      std::fflush(stdout);
      return Fail("line " + Int(number) + ": " + bad.why);
    }
    Write(stdout, out);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
