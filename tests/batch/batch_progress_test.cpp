// The progress line's text: the bar, the iterations, a film's frames and the
// time left, which once the iterations are done is the frames' own.
#include "batch/batch_progress.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchProgress, TheLineCountsIterationsAndAFilmsFrames) {
    struct Case {
        long long done, total;
        double seconds;
        int width;
        batch::FilmProgress film;
        const char* line;
    };
    const Case cases[] = {
        {50, 100, 10, 200, {}, "[############............] 50/100 iterations  5/s  0:10 left"},
        {50,
         100,
         10,
         200,
         {true, 3, 5},
         "[############............] 50/100 iterations, 3/5 frames written  5/s  0:10 left"},
        // The iterations are done: 10 frames left at 4 a second.
        {100,
         100,
         10,
         200,
         {true, 40, 50},
         "[########################] 100/100 iterations, 40/50 frames written  0:03 left"},
        {100,
         100,
         10,
         200,
         {true, 50, 50},
         "[########################] 100/100 iterations, 50/50 frames written  10/s  0:00 left"},
        {0,
         100,
         0,
         200,
         {true, 0, 0},
         "[........................] 0/100 iterations, 0/0 frames written"},
        {50, 100, 10, 20, {true, 3, 5}, "[############......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(batch::BatchProgress::line(c.done, c.total, c.seconds, c.width, c.film), c.line);
    }
}

}  // namespace
