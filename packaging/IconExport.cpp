// Build-time tool: writes the program's icon images, which live in the program as data,
// as PNG files for the desktop's icon theme.
//   nimbrel_icon_export <size> <file.png> [<size> <file.png> ...]
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QImage>
#include <QString>

#include "app/Resource.h"
#include "platform/qt/IconImages.h"
#include "platform/user/Resources.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s <size> <file.png> [<size> <file.png> ...]\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        const platform::IconImage* image = platform::FindIconImage(IDR_MAINFRAME, size);
        if (!image || image->width != size || image->height != size) {
            std::fprintf(stderr, "%s: the program has no %dx%d icon image\n", argv[0], size, size);
            return 1;
        }
        if (!platform::qt::ToQImage(*image).save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
