/*
 * Condenses the line-by-line log of an audio recording into one readable line per sound. soundsIn
 * splits each log line into words, starts a new summary at an oscillator or buffer, and lets
 * detailOf append to the latest summary what the following lines add. The log order therefore
 * matters: a sound's lines must come before the next sound is created.
 */
#include "recorded_sounds.hpp"

#include <sstream>

namespace tessmoor::app::testing {

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

const char* busName(const std::string& node) {
    // Null for other nodes, so connections inside a sound add nothing to its summary.
    if (node == "gain2") return "effects";
    if (node == "gain3") return "music";
    return nullptr;
}

// What one recorded line adds to the summary of the sound it belongs to.
std::string detailOf(const std::vector<std::string>& w, const std::string& summary) {
    // Tones skip the gain node's initial value, as their loudness comes from the ramps: the first
    // gain ramp gives the peak, and a later one, once " peak " is present, gives the end time.
    const bool tone = summary.starts_with("tone");
    if (w[0] == "set" && w[1] == "frequency") return " " + w[3] + " at " + w[5];
    if (w[0] == "ramp" && w[1] == "frequency") return " glide " + w[3];
    if (w[0] == "ramp" && w[1] == "gain")
        return summary.find(" peak ") == std::string::npos ? " peak " + w[3] : " until " + w[5];
    if (w[0] == "create" && w[1].starts_with("bandpass")) return " centre " + w[2];
    if (w[0] == "create" && w[1].starts_with("gain") && !tone) return " gain " + w[2];
    if (w[0] == "connect" && busName(w[2])) return std::string(" on ") + busName(w[2]);
    return "";
}

}  // namespace

std::vector<std::string> soundsIn(const std::vector<std::string>& lines) {
    std::vector<std::string> sounds;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = wordsOf(line);
        // Words are read by position, so a log line needs at least one word, and a creation line
        // three.
        if (w[0] == "create" && w[1].starts_with("osc"))
            sounds.push_back("tone " + w[2]);
        else if (w[0] == "create" && w[1].starts_with("buffer"))
            sounds.push_back("noise " + w[2]);
        else if (!sounds.empty())
            sounds.back() += detailOf(w, sounds.back());
    }
    return sounds;
}

}  // namespace tessmoor::app::testing
