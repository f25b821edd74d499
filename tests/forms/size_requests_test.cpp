// Size requests and the window system's reports: which report answers a request, which is the
// window system's own size, and when an answered request has replaced a newer size.
#include "forms/size_requests.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using forms::SizeRequests;
using Report = SizeRequests::Report;

// One step of a case: the window sends a request, or the window system reports a size.
struct Step
{
    enum Kind { Send, Reported } kind;
    QSize size;
    Report expected = Report::Foreign; // for a report
};

Step send(int width, int height)
{
    return {Step::Send, QSize(width, height)};
}

Step reported(int width, int height, Report expected)
{
    return {Step::Reported, QSize(width, height), expected};
}

const char *name(Report report)
{
    switch (report) {
    case Report::Answer:
        return "answer";
    case Report::AnswerOverNewerSize:
        return "answer over a newer size";
    case Report::Foreign:
        return "foreign";
    }
    return "?";
}

struct Case
{
    const char *name;
    std::vector<Step> steps;
    bool outstandingAtEnd;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class SizeRequestsTest : public testing::TestWithParam<Case>
{
};

TEST_P(SizeRequestsTest, ClassifiesEachReport)
{
    SizeRequests requests;
    int index = 0;
    for (const Step &step : GetParam().steps) {
        if (step.kind == Step::Send) {
            requests.sent(step.size);
        } else {
            const Report got = requests.reported(step.size);
            EXPECT_EQ(got, step.expected)
                << "step " << index << ": got " << name(got) << ", wanted " << name(step.expected);
        }
        ++index;
    }
    EXPECT_EQ(requests.outstanding(), GetParam().outstandingAtEnd);
}

const Case kCases[] = {
    {"WithNothingInFlightEveryReportIsForeign",
     {reported(800, 100, Report::Foreign), reported(800, 100, Report::Foreign)},
     false},
    {"TheAnswerToARequestIsNotForeign", {send(942, 170), reported(942, 170, Report::Answer)}, false},
    {"AnswersComeInOrder",
     {send(796, 170), send(942, 170), reported(796, 170, Report::Answer), reported(942, 170, Report::Answer)},
     false},
    // The window system left out the answer to the first request, or answered it with another size.
    {"AnAnswerToALaterRequestEndsTheEarlierOnes",
     {send(796, 170), send(942, 170), reported(942, 170, Report::Answer),
      reported(796, 170, Report::Foreign)},
     false},
    // A size of the window system's own reported between our request and its answer was applied
    // before our request, which then replaced it.
    {"AForeignSizeBeforeTheAnswerWasReplaced",
     {send(944, 700), reported(1300, 500, Report::Foreign), reported(944, 700, Report::AnswerOverNewerSize)},
     false},
    {"TheLastOfSeveralRequestsDecides",
     {send(10, 149), send(944, 149), reported(1200, 450, Report::Foreign), reported(10, 149, Report::Answer),
      reported(944, 149, Report::AnswerOverNewerSize)},
     false},
    // A request sent after the foreign report already takes account of it: nothing was replaced.
    {"ARequestSentAfterTheForeignReportReplacesNothing",
     {send(944, 700), reported(10, 10, Report::Foreign), send(10, 149), send(944, 149),
      reported(944, 700, Report::Answer), reported(10, 149, Report::Answer),
      reported(944, 149, Report::Answer)},
     false},
    {"AForeignSizeAfterTheAnswerReplacedNothing",
     {send(944, 700), reported(944, 700, Report::Answer), reported(1300, 500, Report::Foreign)},
     false},
    // Each foreign size is reported once; once asked for again, the next answer is a plain one.
    {"TheReplacementIsToldOnce",
     {send(944, 700), reported(1300, 500, Report::Foreign), reported(944, 700, Report::AnswerOverNewerSize),
      send(1300, 500), reported(1300, 500, Report::Answer)},
     false},
    {"TwoRequestsOfOneSizeAreAnsweredOneByOne",
     {send(942, 170), send(796, 170), send(942, 170), reported(942, 170, Report::Answer),
      reported(796, 170, Report::Answer), reported(942, 170, Report::Answer)},
     false},
    // A window manager that refuses a size without a word never answers: the request stays in flight
    // until later ones push it out, and every report meanwhile is foreign.
    {"ARefusedRequestStaysInFlight",
     {send(942, 956), reported(530, 956, Report::Foreign), reported(1596, 956, Report::Foreign)},
     true},
    {"RequestsNeverAnsweredArePushedOutByLaterOnes",
     {send(100, 100), send(942, 956), send(942, 956), send(942, 956), send(942, 956), send(942, 956),
      send(942, 956), send(942, 956), send(942, 956), reported(100, 100, Report::Foreign)},
     true},
};

INSTANTIATE_TEST_SUITE_P(SizeRequests, SizeRequestsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
