#include "app/HeadlessRun.h"

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/FrameFolder.h"
#include "app/ChosenExperiment.h"
#include "app/OutputFile.h"
#include "app/OutputOverlap.h"
#include "app/ProgressLine.h"
#include "app/RunCleanup.h"
#include "app/RandomSeed.h"
#include "app/Resource.h"
#include "app/Trace.h"
#include "experiment/GustExperiment.h"
#include "experiment/SetUpExperiment.h"
#include "physics/GustForce.h"
#include "platform/core/TickCount.h"
#include "platform/framework/AppEntry.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/gdi/GifEncoding.h"
#include "platform/gdi/PngEncoding.h"
#include "platform/gdi/Surface.h"

namespace {

// Light compression for frames, which are written hundreds a second: zlib's default level
// costs three times as much time for files a third smaller, and no compression makes the
// disk the bottleneck. Any level gives bytes that depend on nothing but the pixels.
constexpr int kFrameCompression = 1;
// The single picture: zlib's default, small.
constexpr int kPictureCompression = -1;
// Trace rows are handed to the file in blocks of about this size.
constexpr std::size_t kTraceBlock = 1 << 16;
// A GIF frame per tick, shown as long as a tick lasts: 100 ms, in hundredths.
constexpr int kGifFrameDelay = int(kGustTimerPeriodMs / 10);

class HeadlessRunner {
public:
    explicit HeadlessRunner(const HeadlessOptions& options)
        : options_(options),
          setUp_(SetUpOf(options.experiment)),
          progress_(options.ticks, options.trace == "-" || options.png == "-" || options.gif == "-") {}

    int Run();

private:
    bool OpenOutputs();
    void Capture();
    bool Started() const { return setUp_ ? g_pSetUpBodies != nullptr : g_pGustBodies != nullptr; }
    void AddTime(DWORD now);
    bool RecordGust();
    bool RecordSetUp();
    bool FlushRows();
    bool WriteFrame();
    bool AddGifFrame();
    bool Written(OutputFile& file, std::string_view bytes);
    bool CommitAll();
    std::string Summary() const;
    void Stop(std::string failure);
    const platform::gdi::Surface* Stage() const;

    const HeadlessOptions& options_;
    const SetUp* setUp_;  // null for the gust
    platform::headless::HeadlessBackend* ui_ = nullptr;
    OutputFile trace_;
    OutputFile png_;
    FrameFolder frames_;
    OutputFile gif_;
    platform::gdi::GifAnimation animation_;
    std::string rows_;
    GustDirections gust_;
    std::uint64_t tick_ = 0;
    std::uint64_t timeMs_ = 0;
    DWORD lastTick_ = 0;
    std::string failure_;
    ProgressLine progress_;
    int bodies_ = 0;
    int bodiesInside_ = 0;  // after the last tick
};

bool HeadlessRunner::OpenOutputs() {
    if (!options_.trace.empty() && !trace_.Open(options_.trace)) {
        failure_ = trace_.Error();
        return false;
    }
    if (!options_.png.empty() && !png_.Open(options_.png)) {
        failure_ = png_.Error();
        return false;
    }
    if (!options_.gif.empty() && !gif_.Open(options_.gif)) {
        failure_ = gif_.Error();
        return false;
    }
    if (!options_.framesDir.empty() && !frames_.Prepare(options_.framesDir)) {
        failure_ = frames_.Error();
        return false;
    }
    return !trace_.IsOpen() || Written(trace_, setUp_ ? SetUpTraceHeader(*setUp_) : std::string(kTraceHeader));
}

const platform::gdi::Surface* HeadlessRunner::Stage() const {
    const platform::headless::NativeWindow* stage = ui_->Find(ui_->Control(IDC_STAGE));
    return stage ? stage->info.surface : nullptr;
}

void HeadlessRunner::Stop(std::string failure) {
    failure_ = std::move(failure);
    ui_->ClearScript();
    ui_->CloseBox();
}

bool HeadlessRunner::Written(OutputFile& file, std::string_view bytes) {
    if (file.Write(bytes))
        return true;
    if (ui_)
        Stop(file.Error());
    else
        failure_ = file.Error();
    return false;
}

bool HeadlessRunner::WriteFrame() {
    const std::string png = platform::gdi::EncodePng(*Stage(), kFrameCompression);
    if (png.empty()) {
        Stop("cannot encode frame " + std::to_string(tick_) + " as PNG");
        return false;
    }
    if (!frames_.Write(tick_, png)) {
        Stop(frames_.Error());
        return false;
    }
    return true;
}

bool HeadlessRunner::AddGifFrame() {
    if (!animation_.AddFrame(*Stage(), kGifFrameDelay)) {
        Stop("cannot encode '" + options_.gif + "' as GIF: " + animation_.Error());
        return false;
    }
    return Written(gif_, animation_.TakeBytes());
}

// The virtual time of the tick that the bodies were last advanced to.
void HeadlessRunner::AddTime(DWORD now) {
    timeMs_ += DWORD(now - lastTick_);
    lastTick_ = now;
}

bool HeadlessRunner::FlushRows() {
    if (rows_.size() < kTraceBlock)
        return true;
    if (!Written(trace_, rows_))
        return false;
    rows_.clear();
    return true;
}

bool HeadlessRunner::RecordGust() {
    const CVector2 direction = g_gustForce.m_vDirection;
    const DWORD now = g_pGustBodies[0].m_dwLastTick;
    if (tick_ == 0)
        gust_.Before(g_gustForce.m_nCalls, direction);
    AddTime(now);
    gust_.After(direction);

    if (trace_.IsOpen()) {
        for (int i = 0; i < kGustBodyCount; ++i)
            AppendTraceRow(rows_, tick_, timeMs_, i, g_pGustBodies[i], gust_.At(i));
        if (!FlushRows())
            return false;
    }
    gust_.Before(g_gustForce.m_nCalls, direction);
    return true;
}

bool HeadlessRunner::RecordSetUp() {
    AddTime(g_pSetUpBodies[0].m_dwLastTick);
    if (trace_.IsOpen()) {
        for (int i = 0; i < g_nSetUpBodies; ++i)
            AppendSetUpTraceRow(rows_, *setUp_, tick_, timeMs_, i, g_pSetUpBodies[i]);
        return FlushRows();
    }
    return true;
}

// A step of the script, 1 ms after each tick (and right after OK for tick 0): records
// the state, then schedules itself for the next tick or closes the dialog.
void HeadlessRunner::Capture() {
    if (!Started() || !Stage()) {
        Stop("the experiment did not start");
        return;
    }
    if (!(setUp_ ? RecordSetUp() : RecordGust()))
        return;
    if (tick_ > 0 && !options_.framesDir.empty() && !WriteFrame())
        return;
    if (tick_ > 0 && gif_.IsOpen() && !AddGifFrame())
        return;

    progress_.Tick(tick_);

    if (tick_ == options_.ticks) {
        if (png_.IsOpen()) {
            const std::string png = platform::gdi::EncodePng(*Stage(), kPictureCompression);
            if (png.empty()) {
                Stop("cannot encode '" + options_.png + "' as PNG");
                return;
            }
            if (!Written(png_, png))
                return;
        }
        if (gif_.IsOpen()) {
            if (!animation_.Finish()) {
                Stop("cannot encode '" + options_.gif + "' as GIF: " + animation_.Error());
                return;
            }
            if (!Written(gif_, animation_.TakeBytes()))
                return;
        }
        const platform::gdi::Surface& stage = *Stage();
        bodies_ = setUp_ ? g_nSetUpBodies : kGustBodyCount;
        for (int i = 0; i < bodies_; ++i) {
            const CVector2& at = setUp_ ? g_pSetUpBodies[i].m_vPosition : g_pGustBodies[i].m_vPosition;
            bodiesInside_ += at.x >= 0 && at.y >= 0 && at.x < float(stage.Width()) && at.y < float(stage.Height());
        }
        ui_->CloseBox();
        return;
    }
    ++tick_;
    // Timers due at the same moment as a step come after it; 1 ms later, the tick has run.
    ui_->Run([this] { Capture(); }, tick_ == 1 ? kGustTimerPeriodMs + 1 : kGustTimerPeriodMs);
}

// The outputs get their names all at once: a signal meanwhile waits until they have them.
bool HeadlessRunner::CommitAll() {
    run_cleanup::Hold hold;
    for (OutputFile* file : {&trace_, &png_, &gif_})
        if (file->IsOpen() && !file->Commit()) {
            failure_ = file->Error();
            return false;
        }
    run_cleanup::KeepFrames();
    return true;
}

std::string HeadlessRunner::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "%llu ticks, %llu.%llu s of virtual time; %d of %d bodies still in the drawing area\n",
                  static_cast<unsigned long long>(options_.ticks), static_cast<unsigned long long>(timeMs_ / 1000),
                  static_cast<unsigned long long>(timeMs_ / 100 % 10), bodiesInside_, bodies_);
    return line;
}

int HeadlessRunner::Run() {
    if (OpenOutputs()) {
        ui_ = &platform::headless::InstallHeadless(0);
        ui_->Click(IDOK).Run([this] { Capture(); });
        AfxWinMain();
        platform::SetBackend(nullptr);
        platform::UseRealClock();
        ui_ = nullptr;
    }
    progress_.Clear();
    if (failure_.empty() && (!trace_.IsOpen() || Written(trace_, rows_)) && CommitAll()) {
        const bool anyOutput = !options_.trace.empty() || !options_.png.empty() || !options_.gif.empty() ||
                               !options_.framesDir.empty();
        return anyOutput ? kExitOk : PrintToStandardOutput(Summary());
    }
    trace_.Discard();
    png_.Discard();
    gif_.Discard();
    run_cleanup::RemoveAll();
    std::fprintf(stderr, "nimbrel: %s\n", failure_.c_str());
    return kExitFailure;
}

// A standard descriptor that is closed gets one that refuses writes, so that no file the
// run opens takes its number and gets what was meant for the terminal.
void TakeClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) {
            const int spare = ::open("/dev/null", O_RDONLY);
            if (spare >= 0 && spare != fd) {
                ::dup2(spare, fd);
                ::close(spare);
            }
        }
}

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    TakeClosedStandardDescriptors();
    if (const std::string overlap = FindOutputOverlap(options); !overlap.empty()) {
        std::fprintf(stderr, "nimbrel: %s\n%s\n", overlap.c_str(), kUsageHint);
        return kExitUsage;
    }
    run_cleanup::CatchSignals();
    SetRandomSeed(options.seed);
    SetChosenExperiment(options.experiment);
    return HeadlessRunner(options).Run();
}
