#include "options/ini.h"

#include <algorithm>
#include <array>
#include <utility>

#include "options/blanks.h"

namespace pelmo {

namespace {

constexpr std::string_view LineEnds = "\r\n";

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A code unit of QString as UTF-8; a lone surrogate cannot be written, and reads as U+FFFD.
void appendUnit(std::string& out, char16_t unit) {
    const unsigned u = unit >= 0xD800 && unit < 0xE000 ? 0xFFFDu : unit;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// The character a backslash and one letter stand for, or 0 for none.
char escaped(char letter) {
    constexpr std::array<std::pair<char, char>, 11> Codes = {{{'a', '\a'},
                                                              {'b', '\b'},
                                                              {'f', '\f'},
                                                              {'n', '\n'},
                                                              {'r', '\r'},
                                                              {'t', '\t'},
                                                              {'v', '\v'},
                                                              {'"', '"'},
                                                              {'?', '?'},
                                                              {'\'', '\''},
                                                              {'\\', '\\'}}};
    const auto found = std::ranges::find(Codes, letter, &std::pair<char, char>::first);
    return found == Codes.end() ? 0 : found->second;
}

// Decodes a value, QSettings's way. `pos` is past the backslash; a number escape is read as
// far as its digits go, into one UTF-16 code unit.
void readEscape(std::string_view raw, std::size_t& pos, std::string& out) {
    if (pos >= raw.size()) return;
    const char c = raw[pos++];
    if (const char e = escaped(c)) {
        out += e;
    } else if ((c == 'x' && pos < raw.size() && isHexDigit(raw[pos])) || (c >= '0' && c <= '7')) {
        const bool hex = c == 'x';
        char16_t unit = hex ? 0 : static_cast<char16_t>(c - '0');
        for (; pos < raw.size() && (hex ? isHexDigit(raw[pos]) : raw[pos] >= '0' && raw[pos] <= '7'); ++pos)
            unit = static_cast<char16_t>(hex ? unit * 16 + hexValue(raw[pos]) : unit * 8 + (raw[pos] - '0'));
        appendUnit(out, unit);
    } else if ((c == '\n' || c == '\r') && pos < raw.size() && LineEnds.find(raw[pos]) != std::string_view::npos &&
               raw[pos] != c) {
        ++pos;  // a line continued after "\r\n" or "\n\r"
    }
}

// The text a value stands for, or nullopt when it is a list. Blanks after it count only when
// they were quoted.
std::optional<std::string> unescaped(std::string_view raw) {
    std::string out;
    std::size_t pos = raw.find_first_not_of(Blanks), keep = 0;
    bool quoted = false, inQuotes = false;
    while (pos != std::string_view::npos && pos < raw.size()) {
        const char c = raw[pos++];
        if (c == '\\') {
            readEscape(raw, pos, out);
            keep = out.size();
        } else if (c == '"') {
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) pos = raw.find_first_not_of(Blanks, pos);
            keep = out.size();
        } else if (c == ',' && !inQuotes) {
            return std::nullopt;
        } else {
            out += c;
            if (inQuotes || Blanks.find(c) == std::string_view::npos) keep = out.size();
        }
    }
    if (!quoted) out.resize(keep);
    return out;
}

// A value QSettings keeps as text: "@" starts a serialised one, and "@@" stands for "@".
std::optional<std::string> textOf(std::optional<std::string> value) {
    if (!value || value->empty() || value->front() != '@') return value;
    if (value->starts_with("@@")) return value->substr(1);
    return std::nullopt;
}

// The next line of `bytes` without its comment, continued past a line end that a backslash
// escapes or that stands within quotes; `bytes` goes on after it.
std::string nextLine(std::string_view& bytes) {
    std::string line;
    bool inQuotes = false;
    std::size_t pos = 0;
    for (; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        if (LineEnds.find(c) != std::string_view::npos && !inQuotes) break;
        if (c == ';' && !inQuotes) {
            pos = std::min(bytes.find_first_of(LineEnds, pos), bytes.size());
            break;
        }
        line += c;
        if (c == '"') inQuotes = !inQuotes;
        if (c != '\\' || pos + 1 >= bytes.size()) continue;
        line += bytes[++pos];
        // A backslash before "\r\n" or "\n\r" continues the line past both.
        if (pos + 1 < bytes.size() && LineEnds.find(bytes[pos]) != std::string_view::npos &&
            LineEnds.find(bytes[pos + 1]) != std::string_view::npos && bytes[pos + 1] != bytes[pos])
            line += bytes[++pos];
    }
    bytes.remove_prefix(std::min(pos + 1, bytes.size()));
    return line;
}

// QSettings takes any case of "General" for the section of keys without a group.
bool isGeneral(std::string_view section) {
    return std::ranges::equal(section, std::string_view("general"), {}, [](char c) { return c | 0x20; });
}

}  // namespace

std::optional<IniKeys> readIniKeys(std::string_view bytes) {
    IniKeys keys;
    bool general = true;
    while (!bytes.empty()) {
        const std::string whole = nextLine(bytes);
        const std::string_view line = trimmed(whole);
        if (line.empty()) continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            general = isGeneral(trimmed(line.substr(1, close - 1)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        if (!general) continue;
        const std::string key(trimmed(line.substr(0, equals)));
        if (const std::optional<std::string> text = textOf(unescaped(line.substr(equals + 1))))
            keys[key] = *text;
        else
            keys.erase(key);
    }
    return keys;
}

std::string iniValue(std::string_view text) {
    std::string out = text.starts_with('@') ? "@" : "";
    bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    bool afterNumber = false;  // a hex digit after "\x1f" would join its number
    constexpr std::string_view Hex = "0123456789abcdef";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        quote = quote || c == ';' || c == ',' || c == '=';
        if (c == '"' || c == '\\') {
            out.append("\\").append(1, c);
        } else if (u < 0x20 || (afterNumber && isHexDigit(c))) {
            out.append("\\x");
            if (u >= 16) out += Hex[u / 16];
            out += Hex[u % 16];
            afterNumber = true;
            continue;
        } else {
            out += c;
        }
        afterNumber = false;
    }
    return quote ? '"' + out + '"' : out;
}

}  // namespace pelmo
