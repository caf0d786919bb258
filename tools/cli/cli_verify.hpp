#pragma once

#include <span>
#include <string>

#include "board.hpp"
#include "cli/cli_commands.hpp"

namespace tessmoor::cli {

// How a dealt board stands up to replaying its deal: matching the pairs
// the deal took off, in that order, must clear it.
enum class DealCheck { Clean, FellBack, ReplayFailed };

DealCheck checkDeal(Board board);

struct CheckedBoard {
    std::string name;  // "level 3", "daily 2025-01-01"
    DealCheck check;
};

// The report on the checked boards of the levels and of the days from
// `from` on: status 1 when any fell back or failed.
Answer verifyAnswer(std::chrono::year_month_day from, int days, std::span<const CheckedBoard> boards);

// Deals all levels and the dailies of a run of days and checks each.
Answer verifyCommand(const Arguments& args, const CommandContext& context);

}  // namespace tessmoor::cli
