// Build-time tool: draws the program's icon for the desktop's icon theme, as PNG images
// of the sizes asked for and as a scalable SVG image.
//   nimbrel_icon_export <size> <file.png> | svg <file.svg> ...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QImage>
#include <QString>

#include "app/AppIconDesign.h"
#include "packaging/IconPainting.h"
#include "packaging/IconSvg.h"

namespace {

bool WriteSvg(const char* path) {
    std::ofstream out(path, std::ios::binary);
    out << packaging::IconSvg(app::kAppIconDesign);
    return bool(out.flush());
}

bool WritePng(int size, const char* path) {
    return packaging::PaintIcon(app::kAppIconDesign, size).save(QString::fromLocal8Bit(path), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s <size> <file.png> | svg <file.svg> ...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string what = argv[i];
        const char* path = argv[i + 1];
        const int size = std::atoi(what.c_str());
        if (what != "svg" && (size < 1 || size > 1024)) {
            std::fprintf(stderr, "%s: %s is neither a size in pixels nor svg\n", argv[0], what.c_str());
            return 2;
        }
        if (!(what == "svg" ? WriteSvg(path) : WritePng(size, path))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path);
            return 1;
        }
    }
    return 0;
}
