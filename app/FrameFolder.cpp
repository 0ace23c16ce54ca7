#include "app/FrameFolder.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool FrameFolder::Prepare(const std::string& dir) {
    dir_ = dir;
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            error_ = "cannot write frames to '" + dir + "': " + std::make_error_code(std::errc::not_a_directory).message();
            return false;
        }
        const bool empty = fs::is_empty(dir, ec);
        if (ec) {
            error_ = "cannot write frames to '" + dir + "': " + ec.message();
            return false;
        }
        if (!empty) {
            error_ = "cannot write frames to '" + dir + "': the folder is not empty";
            return false;
        }
        return true;
    }
    if (!fs::create_directories(dir, ec) || ec) {
        error_ = "cannot write frames to '" + dir + "': " + (ec ? ec.message() : "cannot create the folder");
        return false;
    }
    made_ = true;
    return true;
}

std::string FrameFolder::PathOf(std::uint64_t frame) const {
    char name[48];
    std::snprintf(name, sizeof name, "frame-%06" PRIu64 ".png", frame);
    return (fs::path(dir_) / name).string();
}

void FrameFolder::RemoveAll() {
    std::error_code ec;
    for (const std::string& path : written_)
        fs::remove(path, ec);
    written_.clear();
    if (made_)
        fs::remove(dir_, ec);  // only if empty: nothing but ours was in it
    made_ = false;
}
