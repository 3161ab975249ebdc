// Work that runs off the window's thread, so that the window answers while
// it runs, its result handed back on the window's thread.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "planner/window/newest_run.h"

namespace planner {

// Runs `work` on Qt's pool and, once it ends, calls `arrived` with its
// result on the owner's thread; never once the owner is gone, since the
// watcher that calls it is the owner's child.
template <class Work, class Arrived>
void RunOffThread(QObject* owner, Work work, Arrived arrived) {
    using Result = std::invoke_result_t<Work&>;
    auto* watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, owner,
                     [watcher, arrived = std::move(arrived)]() mutable {
                         Result result = watcher->future().takeResult();
                         watcher->deleteLater();
                         arrived(std::move(result));
                     });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// As RunOffThread, the newest of `runs`, which the owner keeps: `arrived`
// has its result where no other run of them started and none was
// superseded meanwhile, and else nothing has.
template <class Work, class Arrived>
void RunNewest(NewestRun& runs, QObject* owner, Work work, Arrived arrived) {
    const std::uint64_t run = runs.Next();
    RunOffThread(owner, std::move(work),
                 [&runs, run, arrived = std::move(arrived)](std::invoke_result_t<Work&> result) mutable {
                     if (runs.Newest(run)) arrived(std::move(result));
                 });
}

}  // namespace planner
