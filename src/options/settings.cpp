#include "options/settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <vector>

#include "options/blanks.h"
#include "options/table.h"
#include "options/version.h"

namespace pelmo {

namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view emptyText = "\"\"";
// Lines 4 to 8 hold this many empty text items each; they are kept for later use and never read.
constexpr std::array<std::size_t, 5> reservedLineItems = {6, 10, 10, 10, 10};

void appendLine(std::string& out, const std::vector<std::string_view>& items) {
    bool first = true;
    for (std::string_view item : items) {
        if (!first) out += ',';
        out += item;
        first = false;
    }
    out += lineEnd;
}

std::string_view truthItem(bool checked) { return checked ? "#TRUE#" : "#FALSE#"; }

// ASCII only: the locale the window sets must not change how the file reads.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    return std::ranges::equal(text, word, [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

// Reads the file item by item across lines, in the manner of the classic line-input statement:
// - an item ends at a comma, a line end (CR LF, CR or LF) or the end of the file;
// - blanks (spaces, tabs) before an item are skipped, and blank lines hold no item;
// - a leading double quote starts a text running to the next double quote or, when the
//   quote is never closed, to the end of its line; whatever follows the closing quote up
//   to the item's end is dropped, and a double quote anywhere else is an ordinary character;
// - a comma followed by nothing more on its line (or in the file) leaves one empty item;
// - a UTF-8 byte order mark, which some editors put in front, is no item.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : rest(bytes) {
        if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    }

    // The next item's text, or nullopt when the file holds no more.
    std::optional<std::string_view> next() {
        if (afterComma) {
            skip(Blanks);
        } else {
            skip(" \t\r\n");
            if (rest.empty()) return std::nullopt;
        }
        std::string_view item;
        if (rest.starts_with('"')) {
            rest.remove_prefix(1);
            item = rest.substr(0, rest.find_first_of("\"\r\n"));
            rest.remove_prefix(item.size());
            rest.remove_prefix(std::min(rest.find_first_of(",\r\n"), rest.size()));
        } else {
            item = rest.substr(0, rest.find_first_of(",\r\n"));
            rest.remove_prefix(item.size());
        }
        afterComma = rest.starts_with(',');
        // A line end needs no more than its first byte taken: the next item skips the rest.
        if (!rest.empty()) rest.remove_prefix(1);
        return item;
    }

private:
    void skip(std::string_view chars) { rest.remove_prefix(std::min(rest.find_first_not_of(chars), rest.size())); }

    std::string_view rest;
    bool afterComma = false;
};

// Whether an item checks its option: a true truth value ("#TRUE#", or the word True) or a
// nonzero number, written plainly or as a text; case and surrounding blanks do not matter.
// Anything else (false, zero, the empty text, other words) leaves the option unchecked.
bool checks(std::string_view item) {
    const std::string_view text = trimmed(item);
    if (equalsIgnoringCase(text, "#TRUE#") || equalsIgnoringCase(text, "True")) return true;
    std::string_view number = text;
    if (number.starts_with('+') || number.starts_with('-')) number.remove_prefix(1);
    // from_chars would also take "inf" and "nan", which nobody writes to check an option.
    if (number.empty() || !((number.front() >= '0' && number.front() <= '9') || number.front() == '.')) return false;
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (stop != end) return false;
    // Too large or too small for a double, but a number out of range is never zero.
    return error == std::errc::result_out_of_range || value != 0;
}

}  // namespace

std::string writeSettings(const Options& o) {
    std::string out;
    const std::string version = '"' + std::string(verText) + '"';
    appendLine(out, {version});
    const auto item = [&o](int place) { return truthItem(isChecked(o, iniItem(place))); };
    appendLine(out, {item(0), item(1), item(2), item(3)});
    appendLine(out, {item(4), item(5), item(6), item(7)});
    for (std::size_t count : reservedLineItems) appendLine(out, std::vector(count, emptyText));
    return out;
}

Options readSettings(std::string_view bytes) {
    ItemReader file(bytes);
    // Scratch values shared by the read steps. A step that meets the end of the file keeps
    // what it read before it and leaves the rest as they were, so a short file carries
    // earlier items over to later options, as pelmo.ini has always been read.
    std::string_view version, p, q, r, s;
    const auto readStep = [&file](std::initializer_list<std::string_view*> values) {
        for (std::string_view* value : values) {
            const std::optional<std::string_view> item = file.next();
            if (!item) return;
            *value = *item;
        }
    };
    Options o;
    const auto set = [&o](int place, std::string_view item) { o = setChecked(o, iniItem(place), checks(item)); };
    readStep({&version});
    readStep({&p, &q, &r, &s});
    set(0, p);
    set(1, q);
    set(2, r);
    set(3, s);
    readStep({&q});
    set(4, q);
    readStep({&p, &r});
    set(5, p);
    set(6, r);
    readStep({&p});
    set(7, p);
    return o;
}

}  // namespace pelmo
