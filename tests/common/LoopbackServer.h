#pragma once
// An HTTP server on 127.0.0.1 that runs on its own thread for the length of
// a test, so requests go over a real socket.

#include <QString>

#include <httplib.h>

#include <thread>

class TLoopbackServer {
public:
  TLoopbackServer();
  ~TLoopbackServer();
  TLoopbackServer(const TLoopbackServer &) = delete;
  TLoopbackServer &operator=(const TLoopbackServer &) = delete;

  // Register handlers before Start().
  httplib::Server &Server() { return FServer; }
  void Start();
  void Stop();

  int Port() const { return FPort; }
  // "http://127.0.0.1:<port>"
  QString BaseURL() const;

private:
  httplib::Server FServer;
  std::thread FThread;
  int FPort = -1;
};

// A port on 127.0.0.1 on which nothing listens (bound, then released).
int UnusedLoopbackPort();

// A socket listening on a free port of 127.0.0.1 with the given backlog, for
// servers that answer by hand; APort receives the port. The caller closes it.
int ListenOnLoopback(int ABacklog, int &APort);
