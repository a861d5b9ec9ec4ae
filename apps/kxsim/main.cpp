// kxsim: simulated cameras that run until they are interrupted.
#include "KxSim/SimCamera.h"

#include "LogLine.h"

#include <CLI/CLI.hpp>

#include <arpa/inet.h>
#include <csignal>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <vector>

namespace
{

using Kind = kxsim::Fault::Kind;
using StreamKind = kxsim::StreamFault::Kind;

constexpr int failed = 1;
constexpr int wrongArguments = 2;

const std::map<std::string, Kind> faultsByName{
    {"refuse", Kind::Refuse},
    {"unreachable", Kind::Unreachable},
    {"silent-before", Kind::SilentBefore},
    {"silent-after", Kind::SilentAfter},
    {"slow", Kind::Slow},
    {"cut-short", Kind::CutShort},
    {"endless", Kind::Endless},
    {"garbage", Kind::Garbage},
    {"empty", Kind::EmptyReply},
    {"mismatch", Kind::Mismatch},
    {"status", Kind::Status},
};

const std::map<std::string, StreamKind> streamFaultsByName{
    {"refuse", StreamKind::Refuse},
    {"refuse-password", StreamKind::RefusePassword},
    {"silent-before", StreamKind::SilentBefore},
    {"silent-after", StreamKind::SilentAfter},
    {"no-key-frame", StreamKind::NoKeyFrame},
    {"stop-sending", StreamKind::StopSending},
    {"stop-pictures", StreamKind::StopPictures},
    {"disconnect", StreamKind::Disconnect},
    {"lose-packets", StreamKind::LosePackets},
    {"bad-parameters", StreamKind::BadParameters},
    {"wrong-codec", StreamKind::WrongCodec},
    {"garbage", StreamKind::Garbage},
};

constexpr char examples[] = R"(
Examples:
  kxsim                                     one camera on http://127.0.0.1:8080, user admin, password admin
  kxsim --model KX-C300B --port 0           a camera of another chip family, on any free port
  kxsim --count 3                           cameras on 127.0.0.1, 127.0.0.2 and 127.0.0.3
  kxsim --fault slow                        a camera whose replies come piece by piece
  kxsim --fault status --fault-status 503   a camera that answers each request with an error
  kxsim --fault silent-after --fault-for update.cgi
                                            a camera that takes a firmware and never says a word
  kxsim --fault cut-short --fault-bytes 9000 --fault-for dw=
                                            a camera whose downloads break off
  kxsim --fault mismatch                    a camera that refuses files as damaged
  kxsim --rtsp-port 8554                    a camera with its live pictures on rtsp://127.0.0.1:8554/main
  kxsim --stream-fault disconnect --stream-fault-after 5000
                                            a camera that ends each stream after five seconds
  kxsim --address 192.168.1.9 --discovery 192.168.1.9 --name "Front Door"
                                            a camera that the network of that interface can find

Ask a camera for a setting, or change one (the quotes matter):
  curl -u admin:admin 'http://127.0.0.1:8080/vb.htm?paratest=ftpip'
  curl -u admin:admin 'http://127.0.0.1:8080/vb.htm?ftpip=192.168.1.9'

Watch it (the address is printed at the start; so is /sub):
  ffplay rtsp://admin:admin@127.0.0.1:8554/main

Press Ctrl+C to stop.
)";

struct Arguments
{
    kxsim::CameraOptions camera;
    std::string fault; // a name of the above
    kxsim::Fault order;
    bool withoutStreams = false;
    unsigned short rtspPort = 0;
    std::string streamFault;
    unsigned streamFaultAfter = 0;
    std::string streamFaultMethod = "DESCRIBE";
    unsigned streamFaultEvery = 20;
    unsigned count = 1;
};

void describeStreams(CLI::App& app, Arguments& arguments)
{
    CLI::Option* const without =
        app.add_flag("--no-streams", arguments.withoutStreams, "Without live pictures");
    app.add_option("--rtsp-port", arguments.rtspPort, "TCP port of the live pictures; 0 takes any free one")
        ->excludes(without);
    app.add_option("--stream-fault", arguments.streamFault, "How its live pictures misbehave")
        ->check(CLI::IsMember(streamFaultsByName))
        ->excludes(without);
    app.add_option(
        "--stream-fault-after", arguments.streamFaultAfter,
        "Milliseconds of a stream before it stops or is disconnected, or before its first key frame");
    app.add_option("--stream-fault-method", arguments.streamFaultMethod,
                   "The first request that the fault 'silent-after' leaves without an answer");
    app.add_option("--stream-fault-every", arguments.streamFaultEvery,
                   "The fault 'lose-packets' loses one packet in so many")
        ->check(CLI::PositiveNumber);
}

void describe(CLI::App& app, Arguments& arguments)
{
    kxsim::CameraOptions& camera = arguments.camera;
    camera.port = 8080;
    app.option_defaults()->always_capture_default();
    app.add_option("--model", camera.model, "What it is: KX-C200T, KX-C300B, KX-C300C or KX-C400A");
    app.add_option("--address", camera.address, "IPv4 address it listens on (of --count cameras, the first)");
    app.add_option("--port", camera.port, "TCP port; 0 takes any free one");
    app.add_option("--user", camera.user, "User name that clients must give");
    app.add_option("--password", camera.password, "Password that clients must give");
    app.add_option_function<unsigned>(
           "--restart-time",
           [&camera](unsigned time) { camera.restartTime = std::chrono::milliseconds(time); },
           "Milliseconds that it is out of reach after a restart or a reset")
        ->default_str(std::to_string(camera.restartTime.count()));
    app.add_option("--fault", arguments.fault, "How it misbehaves")->check(CLI::IsMember(faultsByName));
    app.add_option("--fault-status", arguments.order.status, "HTTP status of the fault 'status'")
        ->check(CLI::Range(100, 599));
    app.add_option("--fault-bytes", arguments.order.bytes,
                   "Bytes of a piece ('slow') or of the whole reply ('cut-short')");
    app.add_option("--fault-for", arguments.order.onlyFor,
                   "Misbehaves towards requests whose target holds this text only");
    app.add_option("--fault-count", arguments.order.count, "How many requests it hits; 0: all");
    describeStreams(app, arguments);
    app.add_option("--count", arguments.count, "How many cameras, on consecutive addresses")
        ->check(CLI::Range(1, 500));
    CLI::Option* discovery = app.add_option("--discovery", camera.discovery.interfaceAddress,
                                            "IPv4 address of the network interface to be found on");
    app.add_option("--name", camera.discovery.self.name,
                   "Name told to searches (of --count cameras, numbered)")
        ->needs(discovery);
    app.footer(examples);
}

std::string addressAfter(const std::string& first, unsigned steps)
{
    in_addr address{};
    if (steps == 0 || inet_pton(AF_INET, first.c_str(), &address) != 1)
        return first;
    address.s_addr = htonl(ntohl(address.s_addr) + steps);
    char text[INET_ADDRSTRLEN] = "";
    return inet_ntop(AF_INET, &address, text, sizeof text);
}

// Prints whole lines at once: the cameras report from threads of their own.
void print(const std::string& line)
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::cout << line << std::endl;
}

std::string placeOf(const kxsim::SimCamera& camera)
{
    return camera.host() + ":" + std::to_string(camera.port());
}

kxsim::CameraOptions optionsOf(const Arguments& arguments, unsigned index)
{
    kxsim::CameraOptions options = arguments.camera;
    options.address = addressAfter(options.address, index);
    if (!arguments.withoutStreams)
        options.streaming.port = arguments.rtspPort;
    if (arguments.count > 1)
        options.discovery.self.name += " " + std::to_string(index + 1);
    return options;
}

kxsim::Fault faultOf(const Arguments& arguments)
{
    kxsim::Fault fault = arguments.order;
    fault.kind = faultsByName.at(arguments.fault);
    return fault;
}

// What has been printed is forgotten; kept, it would fill the memory some day.
void printWhatComes(kxsim::SimCamera& camera)
{
    camera.onRequest([&camera](const kxsim::Request& request) {
        const std::string status = request.status ? std::to_string(request.status) : "---";
        const std::string line = request.text.substr(0, request.text.find("\r\n"));
        print(placeOf(camera) + " " + status + " " + withoutSecrets(line.substr(0, line.find(" HTTP/"))));
        camera.forgetRequests();
    });
    camera.onStreamRequest([&camera](const kxsim::StreamRequest& request) {
        print(placeOf(camera) + " " + std::to_string(request.status) + " " + request.method + " " +
              request.path);
        camera.forgetStreamRequests();
    });
    camera.onProbe([&camera](const kxsim::Probe& probe) {
        const std::string outcome = probe.answered ? " answered" : " ignored";
        print(placeOf(camera) + " Probe from " + probe.address + ":" + std::to_string(probe.port) + outcome);
        camera.forgetProbes();
    });
}

kxsim::StreamFault streamFaultOf(const Arguments& arguments)
{
    if (arguments.streamFault.empty())
        return {};
    return {.kind = streamFaultsByName.at(arguments.streamFault),
            .after = std::chrono::milliseconds(arguments.streamFaultAfter),
            .method = arguments.streamFaultMethod,
            .every = arguments.streamFaultEvery};
}

std::string greetingOf(const kxsim::SimCamera& camera, const kxsim::CameraOptions& options)
{
    const std::string greeting = options.model + " listening on http://" + placeOf(camera);
    if (!options.streaming.port)
        return greeting;
    const std::string place = camera.host() + ":" + *camera.value("mainrtspport");
    return greeting + "\n" + options.model + " live on rtsp://" + place + "/main";
}

std::unique_ptr<kxsim::SimCamera> startCamera(const Arguments& arguments, unsigned index)
{
    const kxsim::CameraOptions options = optionsOf(arguments, index);
    const std::string wanted = options.address + ":" + std::to_string(options.port);
    try {
        auto camera = std::make_unique<kxsim::SimCamera>(options);
        if (!arguments.fault.empty())
            camera->setFault(faultOf(arguments));
        camera->setStreamFault(streamFaultOf(arguments));
        printWhatComes(*camera);
        print(greetingOf(*camera, options));
        return camera;
    } catch (const std::system_error& error) {
        throw std::runtime_error("cannot listen on " + wanted + ": " + error.code().message());
    }
}

// A camera takes nine descriptors at most and its connections one each.
void allowManyDescriptors()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Holds the signals back for sigwait, on this thread and on those it will start.
sigset_t blockInterrupts()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Simulated network cameras, to try KxIpcSDK without hardware.", "kxsim");
    Arguments arguments;
    describe(app, arguments);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : wrongArguments;
    }

    const sigset_t interrupts = blockInterrupts();
    allowManyDescriptors();
    try {
        std::vector<std::unique_ptr<kxsim::SimCamera>> cameras;
        for (unsigned i = 0; i < arguments.count; ++i)
            cameras.push_back(startCamera(arguments, i));
        int signal = 0;
        sigwait(&interrupts, &signal);
    } catch (const std::exception& error) {
        std::cerr << "kxsim: " << error.what() << '\n';
        return failed;
    }
}
