// Damaged plans refused, for the tests of each part of the file: a case
// names what is wrong, gives the keys that follow the boxes and the reason
// the refusal gives after the file's name.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>

#include "planner/plan/plan_file.h"

namespace plan_test {

struct DamagedCase {
    std::string what;
    QByteArray keys;  // the keys after "boxes"
    QString reason;
};

inline void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

// A plan of the given version, its boxes Text1 alone and then the case's
// keys, read from the file called name: nothing is opened, and the refusal
// names the file and the case's reason.
inline void ExpectRefused(const DamagedCase& c, int version, const QString& name) {
    const QByteArray bytes = R"({"format": "zolvent-plan", "version": )" + QByteArray::number(version) +
                             R"(, "boxes": {"Text1": "6"}, )" + c.keys + "}";
    const planner::PlanFileRead read = planner::ParsePlanFile(bytes, name);
    EXPECT_FALSE(read.boxes.has_value());
    EXPECT_EQ(read.refusal, QStringLiteral("Не удалось открыть план «%1»: %2.").arg(name, c.reason));
}

}  // namespace plan_test
