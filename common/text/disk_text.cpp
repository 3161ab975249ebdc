/*
 * Puts the outcome of reading or replacing a file into Russian words for a message, and converts
 * file names between QString and the form the disk uses. ReadFailure and ReplaceFailure choose the
 * words by the step that failed, then by errno and by what stood in the way; both rely on ReadStep
 * and Unreached for the steps they share. Where no phrase fits, the system's own reason is given.
 * An empty string means that nothing failed.
 */
#include "common/text/disk_text.h"

#include "common/text/shown_text.h"
#include "common/text/system_reason.h"

namespace common {

namespace {

// A name the disk gave back, as a message shows it.
QString Shown(const std::string& name) { return ShownFileName(FromDiskName(name)); }

// The system's reason; a code without an errno value by its number.
QString Reason(const DiskFault& fault) {
    // SystemReason is given errno alone, so with error at 0 the raw code is the one thing left to
    // tell.
    if (fault.error == 0 && fault.systemCode != 0) {
        return QStringLiteral("ошибка системы с кодом %1").arg(fault.systemCode);
    }
    return SystemReason(fault.error);
}

// ReadStep words a folder itself before it calls this; a kind without words of its own gets the
// general ones.
QString NotRegular(FileKind kind) {
    const char* what = kind == FileKind::Fifo     ? "именованный канал"
                       : kind == FileKind::Socket ? "сокет"
                       : kind == FileKind::Device ? "устройство"
                                                  : "файл особого рода";
    return QStringLiteral("это не обычный файл, а %1").arg(QString::fromUtf8(what));
}

// A name the system did not reach, by what stood in the way.
QString Unreached(const DiskFault& fault) {
    // POSIX says a file on the way is no folder with ENOTDIR, Windows with ENOENT.
    if (fault.obstacle == Obstacle::NotAFolder) return QStringLiteral("«%1» не папка").arg(Shown(fault.at));
    switch (fault.error) {
        case ENOENT:
            if (fault.obstacle == Obstacle::DanglingLink) {
                return QStringLiteral("это символическая ссылка на «%1», а такого файла нет").arg(Shown(fault.at));
            }
            if (fault.obstacle == Obstacle::MissingFolder) {
                return QStringLiteral("файла нет: нет папки «%1»").arg(Shown(fault.at));
            }
            return QStringLiteral("файла нет");
        case EACCES:
            if (fault.obstacle == Obstacle::ClosedFolder) {
                return QStringLiteral("нет права входа в папку «%1»").arg(Shown(fault.at));
            }
            return QStringLiteral("нет права входа в одну из папок пути");
        case ENAMETOOLONG:
            // With no limit known the sentence would speak of 0 bytes, so the system's reason
            // stands in.
            if (fault.pathLimit == 0) break;
            return QStringLiteral(
                       "слишком длинное имя: в пути %1 байт, а система принимает путь до %2 байт "
                       "и имя в нём до %3 байт")
                .arg(fault.nameBytes)
                .arg(fault.pathLimit)
                .arg(fault.nameLimit);
        default: break;
    }
    return Reason(fault);
}

// The words of a step both reading and replacing take.
QString ReadStep(const DiskFault& fault, const QString& folder) {
    switch (fault.step) {
        case DiskStep::Reach: return Unreached(fault);
        // The two callers word a folder differently, so the phrase comes in as an argument.
        case DiskStep::NotRegular: return fault.kind == FileKind::Folder ? folder : NotRegular(fault.kind);
        case DiskStep::Open:
            // EACCES here is about the file itself, while the same code at Reach speaks of a
            // folder on the way.
            return fault.error == EACCES ? QStringLiteral("нет прав на чтение файла") : Unreached(fault);
        case DiskStep::Read: return QStringLiteral("файл не читается: %1").arg(Reason(fault));
        default: return {};
    }
}

// "REASON (при записи)": the system's reason and the step it failed at.
QString During(const DiskFault& fault, const char* step) {
    return QStringLiteral("%1 (%2)").arg(Reason(fault), QString::fromUtf8(step));
}

QString Replacing(const FileReplaced& replaced) {
    const DiskFault& fault = replaced.fault;
    switch (fault.step) {
        case DiskStep::None: return {};
        case DiskStep::Reach:
        case DiskStep::NotRegular:
        case DiskStep::Open:
        case DiskStep::Read:
            // Read after the rename, the file that was saved.
            if (replaced.renamed) {
                return QStringLiteral("сохранённый файл не читается: %1").arg(ReadFailure(fault));
            }
            return ReadStep(fault, QStringLiteral("это папка"));
        case DiskStep::Protected:
            return fault.error == EACCES ? QStringLiteral("файл защищён от записи") : Reason(fault);
        case DiskStep::Folder:
            // Unreached would say that a file is missing, so ENOENT for the folder is answered
            // here first.
            if (fault.error == ENOENT) return QStringLiteral("папки «%1» нет").arg(Shown(fault.at));
            return Unreached(fault);
        case DiskStep::Create:
            if (fault.error == EACCES) return QStringLiteral("нет прав на запись в папку «%1»").arg(Shown(fault.at));
            return During(fault, "при создании файла");
        case DiskStep::Write: return During(fault, "при записи");
        case DiskStep::Sync: return During(fault, "при сбросе на диск");
        case DiskStep::ReadBack: return During(fault, "при чтении записанного");
        case DiskStep::Compare:
            // A mismatch carries no system reason; renamed tells whether it was found in the file
            // already in place or in the data before the swap.
            return replaced.renamed ? QStringLiteral("сохранённый файл читается не таким, каким записан")
                                    : QStringLiteral("записанное читается не таким, каким записано");
        case DiskStep::Close: return During(fault, "при закрытии");
        case DiskStep::Rename: return During(fault, "при замене файла");
        case DiskStep::FolderSync: return During(fault, "при сбросе папки на диск");
    }
    // Catches a step added to DiskStep without a case above, so that it still gets the system's
    // reason.
    return Reason(fault);
}

}  // namespace

std::string DiskName(const QString& name) {
#ifdef Q_OS_UNIX
    // On Unix the name goes through NativeName, elsewhere it becomes UTF-8. FromDiskName goes the
    // opposite way and has to change together with this.
    return NativeName(name).toStdString();
#else
    return name.toStdString();
#endif
}

QString FromDiskName(const std::string& name) {
#ifdef Q_OS_UNIX
    return FromNativeName(QByteArrayView(name));
#else
    return QString::fromStdString(name);
#endif
}

QString ReadFailure(const DiskFault& fault) {
    if (!fault.failed()) return {};
    const QString words = ReadStep(fault, QStringLiteral("это папка, а не файл"));
    // An empty answer would read as success, so a step that ReadStep has no words for gets the
    // system's reason.
    return words.isEmpty() ? Reason(fault) : words;
}

QString ReplaceFailure(const FileReplaced& replaced) {
    QString words = Replacing(replaced);
    // Success stays empty whatever keptOld says. The sentence added below starts with the full
    // stop that the phrases here leave off.
    if (words.isEmpty() || !replaced.keptOld) return words;
    return words + QStringLiteral(". Файл на диске остался прежним");
}

}  // namespace common
