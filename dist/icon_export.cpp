// Writes the programs' icon as PNG files for the desktop's icon theme:
// icon_export <folder> <size>...
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "common/window/program_icon.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <size>...\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString file = folder.filePath(QStringLiteral("zolvent-%1.png").arg(size));
        if (size <= 0 || !common::TrefoilImage(size).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
