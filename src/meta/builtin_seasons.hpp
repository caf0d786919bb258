#pragma once

#include "meta/season_calendar.hpp"

namespace tessmoor::meta {

namespace builtin {

inline Season yearly(std::string id, std::string name, std::string kind, std::string from, std::string to,
                     std::string motif, std::string particles, std::string tagline, Palette palette) {
    return {std::move(id), std::move(name),  std::move(kind),      std::move(from),    std::move(to),
            std::nullopt,  std::move(motif), std::move(particles), std::move(tagline), std::move(palette)};
}

inline Season dated(std::string id, std::string name, std::vector<DayWindow> dates, std::string motif,
                    std::string particles, std::string tagline, Palette palette) {
    return {std::move(id),      std::move(name),   "event",          std::nullopt,
            std::nullopt,       std::move(dates),  std::move(motif), std::move(particles),
            std::move(tagline), std::move(palette)};
}

}  // namespace builtin

// The calendar compiled into the game; the game service may send a newer one.
// Inline, so that it is ready before any constant built from it.
inline const SeasonsFile BUILTIN_SEASONS{
    1,
    "2026-11-28",
    {
        builtin::yearly("winter", "Winter", "base", "12-01", "02-28", "snowflake", "snow", "Snow is falling on pelmora",
                        {"#5b8fd6", "#1c2f5c", "#e8f4ff", "#9fd8ff", "#ffffff"}),
        builtin::yearly("spring", "Spring", "base", "03-01", "05-31", "blossom", "petals", "Blossoms everywhere",
                        {"#f28cb3", "#5a2a48", "#fff0f6", "#8fd694", "#ffe3ef"}),
        builtin::yearly("summer", "Summer", "base", "06-01", "08-31", "sun", "sunbeams", "Sunny days are here",
                        {"#ffbf3c", "#7a3a12", "#fff6dc", "#2ec4c4", "#fff1a8"}),
        builtin::yearly("autumn", "Autumn", "base", "09-01", "11-30", "leaf", "leaves", "Golden leaves are falling",
                        {"#e07a2e", "#4a2210", "#fff0e0", "#c4402a", "#ffd08a"}),
        builtin::yearly("newyear", "New Year", "event", "12-30", "01-06", "firework", "confetti", "Happy New Year!",
                        {"#6a5cff", "#120f3a", "#f1efff", "#ffd166", "#ff7ad9"}),
        builtin::yearly("halloween", "Halloween", "event", "10-20", "11-02", "pumpkin", "bats", "Spooky season is here",
                        {"#ff7a1a", "#1c0f2e", "#ffe9d6", "#8a3cff", "#ffb347"}),
        builtin::dated("ramadan", "Ramadan", {{"2027-02-08", "2027-03-08"}, {"2028-01-28", "2028-02-25"}}, "crescent",
                       "stars", "Ramadan Mubarak", {"#2f6f8f", "#0b1a33", "#eaf6ff", "#f3c86b", "#ffe8a3"}),
        builtin::dated("eid", "Eid al-Fitr", {{"2027-03-09", "2027-03-14"}, {"2028-02-26", "2028-03-02"}}, "lantern",
                       "lanterns", "Eid Mubarak!", {"#1f9e6e", "#0b2a20", "#eafff5", "#f3c86b", "#fff1b8"}),
        builtin::dated("eidadha", "Eid al-Adha", {{"2027-05-15", "2027-05-19"}, {"2028-05-04", "2028-05-08"}}, "star",
                       "lanterns", "Eid Mubarak!", {"#2a8f7a", "#0a2622", "#e9fffa", "#e8b84a", "#fff0c2"}),
    }};

}  // namespace tessmoor::meta
