#include "LoopbackServer.h"

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TLoopbackServer::TLoopbackServer() = default;

TLoopbackServer::~TLoopbackServer() {
  Stop();
}

void TLoopbackServer::Start() {
  FPort = FServer.bind_to_any_port("127.0.0.1");
  FThread = std::thread([this] { FServer.listen_after_bind(); });
  // Requests made before the loop runs would still be accepted (the socket
  // listens already), but Stop() must not race the start of listen.
  while (!FServer.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TLoopbackServer::Stop() {
  if (!FThread.joinable())
    return;
  FServer.stop();
  FThread.join();
}

QString TLoopbackServer::BaseURL() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(FPort);
}

namespace {

// A TCP socket bound to a free port of 127.0.0.1, and that port.
int BindLoopback(int &APort) {
  const int LSocket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in LAddress{};
  LAddress.sin_family = AF_INET;
  LAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  LAddress.sin_port = 0;
  bind(LSocket, reinterpret_cast<sockaddr *>(&LAddress), sizeof LAddress);
  socklen_t LLength = sizeof LAddress;
  getsockname(LSocket, reinterpret_cast<sockaddr *>(&LAddress), &LLength);
  APort = ntohs(LAddress.sin_port);
  return LSocket;
}

} // namespace

int UnusedLoopbackPort() {
  int LPort = 0;
  close(BindLoopback(LPort));
  return LPort;
}

int ListenOnLoopback(int ABacklog, int &APort) {
  const int LSocket = BindLoopback(APort);
  listen(LSocket, ABacklog);
  return LSocket;
}
