// What live streams are made of: their time, their rate, the packets kept, and the turns of the callbacks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>

#include <gtest/gtest.h>

#include "StreamMedia.h"
#include "ipcctl/CallBacks.h"
#include "ipcctl/FrameAssembler.h"
#include "ipcctl/GopCache.h"
#include "ipcctl/RateMeter.h"
#include "ipcctl/RtspSource.h"
#include "ipcctl/TimeLine.h"

namespace
{

using namespace std::chrono_literals;

constexpr double none = std::numeric_limits<double>::quiet_NaN();

struct Arrival
{
    int passed; // milliseconds since the packet before
    double stamp;
    double time; // that comes of it
};

TEST(TimeLineTest, GoesOnWhateverTheTimeStampsDo)
{
    const std::pair<const char*, std::vector<Arrival>> cases[] = {
        {"as the camera says, not as packets arrive",
         {{0, 700, 0}, {60, 740, 40}, {10, 780, 80}, {0, 820, 120}}},
        {"after a pause on the way", {{0, 0, 0}, {3000, 40, 40}, {0, 80, 80}, {0, 120, 120}}},
        {"with a frame left out", {{0, 0, 0}, {120, 120, 120}, {40, 160, 160}}},
        {"with a leap ahead of the time", {{0, 0, 0}, {40, 90'000, 40}, {40, 90'040, 80}}},
        {"with a leap back", {{0, 90'000, 0}, {40, 10, 40}, {40, 50, 80}}},
        {"with a small step back", {{0, 0, 0}, {40, 80, 80}, {40, 40, 80}, {40, 120, 120}}},
        {"without time stamps",
         {{0, none, 0}, {40, none, 40}, {40, 500, 80}, {40, 540, 120}, {40, none, 160}}},
    };
    for (const auto& [name, arrivals] : cases) {
        SCOPED_TRACE(name);
        TimeLine::Clock::time_point now{};
        TimeLine line(now);
        for (const Arrival& arrival : arrivals) {
            now += std::chrono::milliseconds(arrival.passed);
            EXPECT_DOUBLE_EQ(line.place(arrival.stamp, now), arrival.time);
        }
    }
}

TEST(TimeLineTest, GoesOnAfterABreak)
{
    const TimeLine::Clock::time_point begin{};
    TimeLine line(begin);
    line.place(5000, begin);
    line.breakOff();
    EXPECT_DOUBLE_EQ(line.place(0, begin + 10s), 10'000);
    EXPECT_DOUBLE_EQ(line.place(40, begin + 10s), 10'040);
}

TEST(TimeLineTest, KeepsSoundInStepWithPictures)
{
    const TimeLine::Clock::time_point begin{};
    TimeLine video(begin);
    TimeLine sound(begin, &video);
    EXPECT_DOUBLE_EQ(video.place(1000, begin), 0);
    EXPECT_DOUBLE_EQ(sound.place(1010, begin + 90ms), 10) << "though it came late";
    TimeLine strange(begin, &video);
    EXPECT_DOUBLE_EQ(strange.place(70'000, begin + 90ms), 90) << "another clock";
}

TEST(RateMeterTest, MeasuresTheUsualRates)
{
    struct
    {
        double interval;
        int jitter;
        AVRational rate;
    } const cases[] = {{40, 1, {25, 1}},
                       {1000 / 30.0, 3, {30, 1}},
                       {1001 / 30.0, 0, {30'000, 1001}},
                       {1001 / 60.0, 0, {60'000, 1001}},
                       {1000, 1, {1, 1}},
                       {1000 / 12.5, 1, {25, 2}},
                       {40.3, 3, {25, 1}},
                       {2000, 1, {1, 2}}};
    for (const auto& [interval, jitter, rate] : cases) {
        RateMeter meter;
        for (int i = 0; i < 50; ++i) {
            if (i == 5) {
                EXPECT_EQ(meter.get().num, 0) << "too few frames to tell";
            }
            meter.add(i * interval + i % 2 * jitter);
        }
        EXPECT_EQ(av_cmp_q(meter.get(), rate), 0) << meter.get().num << '/' << meter.get().den;
    }
}

PacketPtr packetOf(int size, bool key, int number)
{
    PacketPtr packet(av_packet_alloc());
    av_new_packet(packet.get(), size);
    packet->pts = number;
    packet->flags = key ? AV_PKT_FLAG_KEY : 0;
    return packet;
}

TEST(GopCacheTest, KeepsWhatFollowsTheLatestKeyFrame)
{
    GopCache cache;
    cache.add(*packetOf(10, false, 0));
    EXPECT_TRUE(cache.packets().empty());
    for (int i = 1; i < 25; ++i)
        cache.add(*packetOf(10, i % 10 == 1, i));
    ASSERT_EQ(cache.packets().size(), 4u);
    EXPECT_EQ(cache.packets()[0]->pts, 21);
    EXPECT_EQ(cache.packets()[3]->pts, 24);
}

TEST(GopCacheTest, KeepsNothingOfWhatIsTooMuch)
{
    for (const auto& [size, count] : {std::pair{10, 400}, std::pair{1 << 20, 20}}) {
        GopCache cache;
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const PacketPtr packet = packetOf(size, i == 0, i);
            const bool room = cache.hasRoomFor(*packet);
            cache.add(*packet);
            ASSERT_EQ(cache.packets().empty(), !room) << "told before";
            kept += room;
        }
        EXPECT_GT(kept, 10);
        EXPECT_LT(kept, count);
        EXPECT_TRUE(cache.packets().empty());
        cache.add(*packetOf(10, true, 1000));
        EXPECT_EQ(cache.packets().size(), 1u);
    }
}

/// Hands frames over as RTP carries them, a few at a time, and returns what they are put together to.
std::vector<PacketPtr> putTogether(FrameAssembler& assembler, const std::vector<PacketPtr>& frames,
                                   int pieceSize)
{
    std::vector<PacketPtr> whole;
    const FrameAssembler::Takers takers{
        .frame = [&](const AVPacket& taken) { whole.emplace_back(av_packet_clone(&taken)); },
        .wantsUnit = [] { return false; },
        .unit = [](const AVPacket&) {},
        .startOver = [] {}};
    const PacketPtr piece(av_packet_alloc());
    for (const PacketPtr& frame : frames)
        for (int begin = 0; begin < frame->size; begin += pieceSize) {
            const int size = std::min(pieceSize, frame->size - begin);
            av_new_packet(piece.get(), size);
            std::memcpy(piece->data, frame->data + begin, static_cast<std::size_t>(size));
            piece->pts = frame->pts;
            assembler.take(*piece, takers);
            av_packet_unref(piece.get());
        }
    return whole;
}

TEST(FrameAssemblerTest, PutsFramesTogether)
{
    const Media video = encodeVideo({.frames = 30, .keyDistance = 10});
    for (const int pieceSize : {100, 1400, 1 << 20}) {
        FrameAssembler assembler;
        ASSERT_TRUE(assembler.open(*video.parameters));
        const auto frames = putTogether(assembler, video.packets, pieceSize);
        ASSERT_EQ(frames.size(), video.packets.size() - 1) << "the last one ends when another begins";
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i]->size, video.packets[i]->size);
            EXPECT_EQ(frames[i]->pts, video.packets[i]->pts);
            EXPECT_EQ(frames[i]->flags & AV_PKT_FLAG_KEY, video.packets[i]->flags & AV_PKT_FLAG_KEY);
        }
        EXPECT_EQ(assembler.parameters().width, 160);
        EXPECT_EQ(assembler.parameters().height, 120);
    }
}

TEST(FrameAssemblerTest, NoticesThatPicturesChangeTheirSize)
{
    const Media small = encodeVideo({.encoder = "mjpeg", .frames = 1});
    const Media large = encodeVideo({.encoder = "mjpeg", .width = 320, .height = 240, .frames = 1});
    FrameAssembler assembler;
    ASSERT_TRUE(assembler.open(*small.parameters));
    for (const Media* media : {&small, &large, &small}) {
        putTogether(assembler, media->packets, 1 << 20);
        EXPECT_EQ(assembler.parameters().width, media->parameters->width);
        EXPECT_EQ(assembler.parameters().height, media->parameters->height);
    }
    for (int size = 0; size < 200; ++size) { // a header that breaks off
        const PacketPtr cut(av_packet_clone(small.packets[0].get()));
        av_shrink_packet(cut.get(), size);
        std::vector<PacketPtr> frames;
        frames.emplace_back(av_packet_clone(cut.get()));
        putTogether(assembler, frames, 1 << 20);
        EXPECT_EQ(assembler.parameters().width, 160);
    }
}

TEST(FrameAssemblerTest, GivesUpAFrameThatDoesNotEnd)
{
    const Media video = encodeVideo({.frames = 10});
    FrameAssembler assembler;
    ASSERT_TRUE(assembler.open(*video.parameters));
    std::vector<PacketPtr> endless;
    for (int i = 0; i < 40; ++i) {
        endless.push_back(packetOf(1 << 20, false, 0));
        std::memset(endless.back()->data, 0x55, 1 << 20);
    }
    EXPECT_TRUE(putTogether(assembler, endless, 1 << 16).empty());
    const auto frames = putTogether(assembler, video.packets, 1400);
    ASSERT_FALSE(frames.empty());
    EXPECT_LT(frames[0]->size, 16 << 20);
    EXPECT_GE(frames.size(), video.packets.size() - 1);
}

TEST(RtspSourceTest, PutsCredentialsIntoTheAddressSoThatTheyStayApart)
{
    const std::string longest(127 - 2, 'x');
    struct
    {
        StreamAddress address;
        const char* url;
    } const cases[] = {
        {{"rtsp://camera/main", "admin", "secret"}, "rtsp://admin:secret@camera/main"},
        {{"rtsp://camera/main", "", "secret"}, "rtsp://camera/main"},
        {{"rtsp://camera:1/", "a@b", "p:/?#%@ \xE4"}, "rtsp://a%40b:p%3A%2F%3F%23%25%40%20%E4@camera:1/"},
        {{"rtsp://camera/", "with:colon", "x"}, ""},
        {{"rtsp://camera/", "u", longest + 'x'}, ""},
        {{"http://camera/", "u", "p"}, ""},
    };
    for (const auto& [address, url] : cases)
        EXPECT_EQ(urlWithCredentials(address), url);
    EXPECT_NE(urlWithCredentials({"rtsp://camera/", "u", longest}), "");
}

TEST(CallBacksTest, LetOneOfTwoBeHeard)
{
    int heard = 0;
    CallBacks callBacks(nullptr);
    callBacks.setAudio(
        [](void*, void* user, short*, int count, int) {
            *static_cast<int*>(user) += count;
            return 0;
        },
        &heard);
    short samples[10] = {};
    const std::atomic<bool> one{false};
    const std::atomic<bool> other{false};
    EXPECT_TRUE(callBacks.play({{samples, 1}, 1, 8000}, one));
    EXPECT_FALSE(callBacks.play({{samples, 10}, 1, 8000}, other));
    EXPECT_TRUE(callBacks.play({{samples, 1}, 1, 8000}, one));
    EXPECT_EQ(heard, 2);
    std::this_thread::sleep_for(550ms);
    EXPECT_TRUE(callBacks.play({{samples, 10}, 1, 8000}, other));
    EXPECT_FALSE(callBacks.play({{samples, 1}, 1, 8000}, one));
}

/// Two callbacks that take each other away: each would wait for the other to return.
TEST(CallBacksTest, CalledByTurnsCanNotWaitForEachOther)
{
    struct Mutual
    {
        CallBacks callBacks{nullptr};
        std::atomic<int> calls{0};
        std::atomic<bool> stopped{false};
    } mutual;
    const auto clearVideo = +[](void*, void* user, short*, int, int) {
        auto& self = *static_cast<Mutual*>(user);
        ++self.calls;
        std::this_thread::sleep_for(20ms);
        self.callBacks.setVideo(nullptr, nullptr);
        return 0;
    };
    const auto clearAudio = +[](void*, void* user, unsigned char*, int, int, int, float) {
        auto& self = *static_cast<Mutual*>(user);
        ++self.calls;
        std::this_thread::sleep_for(20ms);
        self.callBacks.setAudio(nullptr, nullptr);
        return 0;
    };
    mutual.callBacks.setVideo(clearAudio, &mutual);
    mutual.callBacks.setAudio(clearVideo, &mutual);
    short sample = 0;
    auto audio = std::async(std::launch::async, [&] {
        return mutual.callBacks.play({{&sample, 1}, 1, 8000}, mutual.stopped);
    });
    auto video = std::async(std::launch::async, [&] { return mutual.callBacks.show({}, mutual.stopped); });
    ASSERT_EQ(audio.wait_for(5s), std::future_status::ready);
    ASSERT_EQ(video.wait_for(5s), std::future_status::ready);
    EXPECT_NE(audio.get(), video.get() == CallBacks::Outcome::Called);
    EXPECT_EQ(mutual.calls, 1) << "whoever comes first takes the other away";
}

} // namespace
