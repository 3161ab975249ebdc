// The words the window parts both programs share say: the title of a
// calculation's fault and why a window does not open.
#pragma once

namespace common {

inline constexpr char kFaultTitle[] = "Ошибка вычисления";

// A program that cannot open its window says so on the terminal and ends:
// «ИМЯ: окно не открывается: ПРИЧИНА.», and a program that prints reports
// without a window says how.
inline constexpr char kNoWindowMessage[] = "%1: окно не открывается: %2.\n";
inline constexpr char kReportWithoutWindow[] = "Отчёт без окна: %1 --report ПЛАН\n";
// The reasons: the platform asked for (-platform or QT_QPA_PLATFORM) does
// not start, no display is named, or the display named does not answer.
inline constexpr char kPlatformDoesNotStart[] = "графическая платформа «%1» не запускается";
inline constexpr char kNoDisplayNamed[] = "нет дисплея: не заданы ни DISPLAY, ни WAYLAND_DISPLAY";
inline constexpr char kDisplayDoesNotAnswer[] = "нет связи с дисплеем «%1»";

}  // namespace common
