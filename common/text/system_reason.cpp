/*
 * Turns an errno value into Russian words by looking it up in a constant table, row by row, and
 * names the bare number where no row has it. Nothing is kept between calls, and errno itself is
 * not read here: the caller passes the code.
 */
#include "common/text/system_reason.h"

#include <cerrno>

namespace common {

namespace {

struct Reason {
    int error;
    // UTF-8 bytes, which is why SystemReason decodes them with fromUtf8.
    const char* words;
};

// Some codes are missing on some systems, and some are the same number
// (EAGAIN and EWOULDBLOCK, ENOTSUP and EOPNOTSUPP on Linux): the first row
// that matches wins.
constexpr Reason kReasons[] = {
    {ENOSPC, "на диске нет места"},
#ifdef EDQUOT
    {EDQUOT, "превышена дисковая квота"},
#endif
    {EROFS, "файловая система только для чтения"},
    {EACCES, "нет прав доступа"},
    {EPERM, "операция не разрешена"},
    {ENOENT, "файла или папки нет"},
    {ENOTDIR, "часть пути не папка"},
    {EISDIR, "это папка"},
    {ENAMETOOLONG, "слишком длинное имя"},
#ifdef ELOOP
    {ELOOP, "петля символических ссылок"},
#endif
    {EIO, "ошибка ввода-вывода"},
    {EFBIG, "файл больше, чем разрешено"},
    {EMFILE, "программа открыла слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {ENOMEM, "не хватает памяти"},
    {EBUSY, "файл или устройство заняты"},
#ifdef ETXTBSY
    {ETXTBSY, "файл занят"},
#endif
    {EEXIST, "файл уже есть"},
    {EXDEV, "файлы на разных файловых системах"},
    {EPIPE, "канал закрыт читающей стороной"},
    {EAGAIN, "вывод сейчас не принимает данные"},
    {EBADF, "поток закрыт"},
    {ENXIO, "нет такого устройства"},
    {ENODEV, "нет такого устройства"},
    {EINVAL, "недопустимый аргумент"},
    {ENOSYS, "операция не поддерживается"},
#ifdef EOPNOTSUPP
    {EOPNOTSUPP, "операция не поддерживается файловой системой"},
#endif
#ifdef ESTALE
    {ESTALE, "файл на сетевом диске больше недоступен"},
#endif
#ifdef ETIMEDOUT
    {ETIMEDOUT, "истекло время ожидания"},
#endif
    {EINTR, "операция прервана"},
};

}  // namespace

QString SystemReason(int error) {
    // Rows are tried from the top, so where two codes share a number the upper row's words are
    // given and the lower row is never reached.
    for (const Reason& reason : kReasons) {
        if (reason.error == error) return QString::fromUtf8(reason.words);
    }
    // Zero, which no errno code has, ends here too and reads "ошибка системы с кодом 0", so the
    // question makes sense only after a failure.
    return QStringLiteral("ошибка системы с кодом %1").arg(error);
}

}  // namespace common
