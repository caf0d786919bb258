// The figures as Prometheus reads them: families with HELP and TYPE, label
// values escaped, histogram buckets cumulative and ending in +Inf.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "metrics/exposition.hpp"
#include "metrics/histogram.hpp"
#include "metrics/labelled_counters.hpp"

namespace tessmoor::metrics {
namespace {

TEST(Exposition, ACounterAndAGaugeAreOneSampleEach) {
    Exposition out;
    out.counter("x_total", "Things.", 7);
    out.gauge("y", "A level.", 0.25);
    EXPECT_EQ(out.text(),
              "# HELP x_total Things.\n# TYPE x_total counter\nx_total 7\n"
              "# HELP y A level.\n# TYPE y gauge\ny 0.25\n");
}

TEST(Exposition, LabelValuesAreQuotedWithTheirQuotesBackslashesAndLineFeedsEscaped) {
    LabelledCounters counters;
    counters.add({"/api/sync", "200"}, 3);
    // Added without an amount, which counts as one: the second sample below reads 1.
    counters.add({"a\"b\\c\nd", "503"});
    Exposition out;
    out.labelledCounter("r_total", "By route.", {"route", "status"}, counters.counts());
    // The line feed in the value has to come out as a backslash and an n, because a real one would
    // end the sample in the middle of its label.
    EXPECT_EQ(out.text(),
              "# HELP r_total By route.\n# TYPE r_total counter\n"
              "r_total{route=\"/api/sync\",status=\"200\"} 3\n"
              "r_total{route=\"a\\\"b\\\\c\\nd\",status=\"503\"} 1\n");
}

TEST(Exposition, HistogramBucketsCountEveryValueAtMostTheirBound) {
    Histogram histogram({0.5, 1, 2});
    // 0.5 and 2.0 lie exactly on a bound and count in that bucket. The running counts are 2 (0.25,
    // 0.5), 3 (with 0.75) and 4 (with 2.0); 9.0 is above all bounds and appears only in +Inf,
    // making 5.
    for (const double value : {0.25, 0.5, 0.75, 2.0, 9.0}) histogram.observe(value);
    Exposition out;
    out.histogram("h", "Sizes.", histogram.snapshot());
    EXPECT_EQ(out.text(),
              "# HELP h Sizes.\n# TYPE h histogram\n"
              "h_bucket{le=\"0.5\"} 2\nh_bucket{le=\"1\"} 3\nh_bucket{le=\"2\"} 4\nh_bucket{le=\"+Inf\"} 5\n"
              "h_sum 12.5\nh_count 5\n");
}

TEST(Histogram, ThreadsObservingAtOnceLoseNoValue) {
    Histogram histogram({1});
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) histogram.observe(1);
        });
    }
    // The snapshot is taken only after all threads have ended, so it must hold all 8 * 1000
    // values.
    for (auto& thread : threads) thread.join();
    const HistogramSnapshot taken = histogram.snapshot();
    EXPECT_EQ(taken.count, 8000u);
    EXPECT_EQ(taken.atMost[0], 8000u);
    // Every value is 1, so the sum is exact in a double whatever order the threads added in.
    EXPECT_EQ(taken.sum, 8000);
}

}  // namespace
}  // namespace tessmoor::metrics
