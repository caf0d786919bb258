/*
 * Reads and writes JSON of uncertain content, answering with null, none or an empty text where a
 * value is missing or unfit. Text is scanned for depth before parsing, and count() accepts the
 * null that field() gives for an absent name. unknownFields and appendFields form a pair: fields a
 * reader does not know are kept as text and put back into a record later.
 */
#include "common/stored_json.hpp"

#include <algorithm>
#include <cmath>

namespace tessmoor::stored_json {

namespace {

bool isKnown(const std::string& name, std::span<const std::string_view> known) {
    return std::find(known.begin(), known.end(), name) != known.end();
}

std::optional<long long> countFromFloat(double value) {
    if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
    // The range is tested before the cast, because casting a double that does not fit is
    // undefined. So 3.0 gives 3, while 3.5 and -1.0 give none.
    if (value < 0 || value > static_cast<double>(LARGEST_EXACT_INTEGER)) return std::nullopt;
    return static_cast<long long>(value);
}

// Follows a JSON text a character at a time, telling strings from the
// brackets that nest values.
class NestingScanner {
public:
    // False once the text nests deeper than MAX_DEPTH.
    bool take(char c) {
        if (inString_) {
            takeInString(c);
        } else if (c == '"') {
            inString_ = true;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket passes and the 65th returns false, which also ends the scan in
            // nestsWithinLimit.
            return ++depth_ <= MAX_DEPTH;
        } else if ((c == ']' || c == '}') && depth_ > 0) {
            --depth_;
        }
        return true;
    }

private:
    void takeInString(char c) {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (escaped_) {
            escaped_ = false;
        } else if (c == '\\') {
            escaped_ = true;
        } else if (c == '"') {
            inString_ = false;
        }
    }

    std::size_t depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
};

}  // namespace

bool nestsWithinLimit(std::string_view text) {
    NestingScanner scanner;
    return std::all_of(text.begin(), text.end(), [&scanner](char c) { return scanner.take(c); });
}

const Json* field(const Json& record, const char* name) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(name);
    // The pointer leads into record itself and holds only while that record lives and keeps the
    // field.
    return found == record.end() ? nullptr : &*found;
}

std::optional<long long> count(const Json* value) {
    if (value == nullptr) return std::nullopt;
    // Unsigned values are tested first because is_number_integer is true for them too, and a huge
    // one read as long long would turn negative.
    if (value->is_number_unsigned()) {
        const auto whole = value->get<unsigned long long>();
        if (whole > static_cast<unsigned long long>(LARGEST_EXACT_INTEGER)) return std::nullopt;
        return static_cast<long long>(whole);
    }
    if (value->is_number_integer()) {
        const auto whole = value->get<long long>();
        if (whole < 0 || whole > LARGEST_EXACT_INTEGER) return std::nullopt;
        return whole;
    }
    if (value->is_number_float()) return countFromFloat(value->get<double>());
    return std::nullopt;
}

std::string unknownFields(const Json& record, std::span<const std::string_view> known) {
    Json unknown = Json::object();
    for (const auto& item : record.items())
        if (!isKnown(item.key(), known)) unknown[item.key()] = item.value();
    return unknown.empty() ? std::string() : dump(unknown);
}

void appendFields(Json& record, const std::string& fieldsText) {
    if (fieldsText.empty()) return;
    const Json fields = parse(fieldsText);
    if (!fields.is_object()) return;
    // A name already in the record keeps its value, so fresh data wins over the saved text.
    for (const auto& item : fields.items())
        if (!record.contains(item.key())) record[item.key()] = item.value();
}

// The replace handler puts a substitute character for invalid UTF-8, where the default one would
// throw.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace tessmoor::stored_json
