#include "app/HeadlessRun.h"

#include <cstdio>
#include <string>

#include "app/FrameFolder.h"
#include "app/ChosenExperiment.h"
#include "app/OutputFile.h"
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
        : options_(options), setUp_(SetUpOf(options.experiment)) {}

    int Run();

private:
    bool OpenOutputs();
    void Capture();
    bool Started() const { return setUp_ ? g_pSetUpBodies != nullptr : g_pGustBodies != nullptr; }
    void AddTime(DWORD now);
    void RecordGust();
    void RecordSetUp();
    void FlushRows();
    bool WriteFrame();
    bool AddGifFrame();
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
    if (trace_.IsOpen())
        trace_.Write(setUp_ ? SetUpTraceHeader(*setUp_) : std::string(kTraceHeader));
    return true;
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

bool HeadlessRunner::WriteFrame() {
    const std::string path = frames_.PathOf(tick_);
    OutputFile frame;
    if (!frame.Open(path)) {
        Stop(frame.Error());
        return false;
    }
    const std::string png = platform::gdi::EncodePng(*Stage(), kFrameCompression);
    if (png.empty()) {
        Stop("cannot encode '" + path + "' as PNG");
        return false;
    }
    frame.Write(png);
    if (!frame.Commit()) {
        Stop(frame.Error());
        return false;
    }
    frames_.Written(path);
    return true;
}

bool HeadlessRunner::AddGifFrame() {
    if (!animation_.AddFrame(*Stage(), kGifFrameDelay)) {
        Stop("cannot encode '" + options_.gif + "' as GIF: " + animation_.Error());
        return false;
    }
    gif_.Write(animation_.TakeBytes());
    return true;
}

// The virtual time of the tick that the bodies were last advanced to.
void HeadlessRunner::AddTime(DWORD now) {
    timeMs_ += DWORD(now - lastTick_);
    lastTick_ = now;
}

void HeadlessRunner::FlushRows() {
    if (rows_.size() >= kTraceBlock) {
        trace_.Write(rows_);
        rows_.clear();
    }
}

void HeadlessRunner::RecordGust() {
    const CVector2 direction = g_gustForce.m_vDirection;
    const DWORD now = g_pGustBodies[0].m_dwLastTick;
    if (tick_ == 0)
        gust_.Before(g_gustForce.m_nCalls, direction);
    AddTime(now);
    gust_.After(direction);

    if (trace_.IsOpen()) {
        for (int i = 0; i < kGustBodyCount; ++i)
            AppendTraceRow(rows_, tick_, timeMs_, i, g_pGustBodies[i], gust_.At(i));
        FlushRows();
    }
    gust_.Before(g_gustForce.m_nCalls, direction);
}

void HeadlessRunner::RecordSetUp() {
    AddTime(g_pSetUpBodies[0].m_dwLastTick);
    if (trace_.IsOpen()) {
        for (int i = 0; i < g_nSetUpBodies; ++i)
            AppendSetUpTraceRow(rows_, *setUp_, tick_, timeMs_, i, g_pSetUpBodies[i]);
        FlushRows();
    }
}

// A step of the script, 1 ms after each tick (and right after OK for tick 0): records
// the state, then schedules itself for the next tick or closes the dialog.
void HeadlessRunner::Capture() {
    if (!Started() || !Stage()) {
        Stop("the experiment did not start");
        return;
    }
    if (setUp_)
        RecordSetUp();
    else
        RecordGust();
    if (tick_ > 0 && !options_.framesDir.empty() && !WriteFrame())
        return;
    if (tick_ > 0 && gif_.IsOpen() && !AddGifFrame())
        return;

    if (tick_ == options_.ticks) {
        if (png_.IsOpen()) {
            const std::string png = platform::gdi::EncodePng(*Stage(), kPictureCompression);
            if (png.empty()) {
                Stop("cannot encode '" + options_.png + "' as PNG");
                return;
            }
            png_.Write(png);
        }
        if (gif_.IsOpen()) {
            if (!animation_.Finish()) {
                Stop("cannot encode '" + options_.gif + "' as GIF: " + animation_.Error());
                return;
            }
            gif_.Write(animation_.TakeBytes());
        }
        ui_->CloseBox();
        return;
    }
    ++tick_;
    // Timers due at the same moment as a step come after it; 1 ms later, the tick has run.
    ui_->Run([this] { Capture(); }, tick_ == 1 ? kGustTimerPeriodMs + 1 : kGustTimerPeriodMs);
}

int HeadlessRunner::Run() {
    if (!OpenOutputs()) {
        std::fprintf(stderr, "nimbrel: %s\n", failure_.c_str());
        return 1;
    }
    ui_ = &platform::headless::InstallHeadless(0);
    ui_->Click(IDOK).Run([this] { Capture(); });
    AfxWinMain();
    platform::SetBackend(nullptr);
    platform::UseRealClock();

    if (failure_.empty() && trace_.IsOpen()) {
        trace_.Write(rows_);
        if (!trace_.Commit())
            failure_ = trace_.Error();
    }
    if (failure_.empty() && png_.IsOpen() && !png_.Commit())
        failure_ = png_.Error();
    if (failure_.empty() && gif_.IsOpen() && !gif_.Commit())
        failure_ = gif_.Error();
    if (!failure_.empty()) {
        trace_.Discard();
        png_.Discard();
        gif_.Discard();
        frames_.RemoveAll();
        std::fprintf(stderr, "nimbrel: %s\n", failure_.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    SetRandomSeed(options.seed);
    SetChosenExperiment(options.experiment);
    return HeadlessRunner(options).Run();
}
