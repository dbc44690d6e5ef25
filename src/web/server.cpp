#include "web/server.h"

#include <httplib.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <ostream>
#include <thread>

#include "web/handbook.h"
#include "web/html.h"
#include "web/routes.h"

namespace {

// Each thread holds one connection at a time while the pages take turns at
// the tables; enough of them that 50 clients at once are all answered.
constexpr size_t kThreads = 32;
constexpr time_t kKeepAliveSeconds = 1;
constexpr time_t kReadTimeoutSeconds = 5;
constexpr size_t kMaxBody = 8192;
// Connections waiting to be accepted; the library's own few would make the
// fifty-first client of a burst wait a second for its SYN to be resent.
constexpr int kBacklog = 128;

// Nothing from elsewhere, no script, no framing; forms only to these pages.
const char* const kPagePolicy =
    "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; base-uri 'none'; "
    "frame-ancestors 'none'";
// The browser's own viewer shows the PDF; it must not be framed either.
const char* const kPdfPolicy = "frame-ancestors 'none'";

// On every answer, the library's own error answers included.
void set_security_headers(httplib::Response& res, const char* policy) {
  res.set_header("Content-Security-Policy", policy);
  res.set_header("X-Frame-Options", "DENY");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Cache-Control", "no-cache");
}

void send(const WebAnswer& a, httplib::Response& res) {
  res.status = a.Location.empty() ? a.Status : 303;
  if (!a.Location.empty()) res.set_header("Location", a.Location);
  set_security_headers(res, a.FileName.empty() ? kPagePolicy : kPdfPolicy);
  if (!a.FileName.empty()) res.set_header("Content-Disposition", "inline; filename=\"" + a.FileName + "\"");
  res.set_content(a.Body, a.ContentType.c_str());
}

// Answers that the library makes itself (a method other than GET, an address
// too long for it, a request it cannot read) get a page of ours.
httplib::Server::HandlerResponse library_error(const httplib::Request&, httplib::Response& res) {
  if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
  set_security_headers(res, kPagePolicy);
  const std::string why = res.status == 414   ? "Deze vraag is te lang."
                          : res.status == 404 ? "Deze pagina bestaat niet."
                                              : "Deze vraag wordt niet beantwoord.";
  res.set_content(
      HtmlPage("Fout " + std::to_string(res.status), "<h1>" + Html(why) + "</h1><p><a href=\"/\">Startpagina</a></p>"),
      "text/html; charset=utf-8");
  return httplib::Server::HandlerResponse::Handled;
}

bool loopback(const std::string& address) {
  return address == "localhost" || address == "::1" || address.rfind("127.", 0) == 0;
}

struct Options {
  std::string Dir;
  std::string Address = "127.0.0.1";
  int Port = DefaultWebPort;
};

struct UsageError {
  std::string Message;
};

int port_of(const std::string& text) {
  int n = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > 65535)
    throw UsageError{"--port: geen poortnummer (0..65535): " + text};
  return n;
}

Options parse(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i], value;
    if (name.rfind("--", 0) != 0) {
      if (!o.Dir.empty()) throw UsageError{"serve neemt één map"};
      o.Dir = name;
      continue;
    }
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else {
      if (++i == args.size()) throw UsageError{name + " zonder waarde"};
      value = args[i];
    }
    if (name == "--port")
      o.Port = port_of(value);
    else if (name == "--adres" && !value.empty())
      o.Address = value;
    else
      throw UsageError{"onbekende optie " + name};
  }
  if (o.Dir.empty()) throw UsageError{"geen map genoemd"};
  return o;
}

std::string url_of(const std::string& address, int port) {
  const std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
  return "http://" + host + ":" + std::to_string(port) + "/";
}

}  // namespace

// The library's server with room for more waiting connections: listen()
// again on a listening socket only changes its backlog.
class HttpServer : public httplib::Server {
 public:
  void WidenBacklog() { ::listen(svr_sock_, kBacklog); }
};

struct WebServer::Parts {
  explicit Parts(const std::string& dir) : Book(dir) {}
  Handbook Book;
  HttpServer Http;
  int BoundPort = 0;
};

WebServer::WebServer(const std::string& dir) : parts_(std::make_unique<Parts>(dir)) {
  httplib::Server& http = parts_->Http;
  http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  http.set_keep_alive_timeout(kKeepAliveSeconds);
  http.set_tcp_nodelay(true);  // a page's head and body leave at once, not after a delayed ACK
  http.set_read_timeout(kReadTimeoutSeconds);
  http.set_payload_max_length(kMaxBody);
  http.set_error_handler(httplib::Server::HandlerWithResponse(library_error));
  http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    send(AnswerRequest(parts_->Book, req.path, req.params), res);
  });
}

WebServer::~WebServer() = default;

bool WebServer::Open(std::string& error) { return parts_->Book.Open(error); }

bool WebServer::Bind(const std::string& address, int port) {
  const bool bound =
      port == 0 ? (port = parts_->Http.bind_to_any_port(address)) > 0 : parts_->Http.bind_to_port(address, port);
  if (!bound) return false;
  parts_->Http.WidenBacklog();
  parts_->BoundPort = port;
  return true;
}

int WebServer::Port() const { return parts_->BoundPort; }

void WebServer::Listen() { parts_->Http.listen_after_bind(); }

void WebServer::Stop() { parts_->Http.stop(); }

int ServeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  try {
    o = parse(args);
  } catch (const UsageError& e) {
    err << "serve: " << e.Message << " (tarvelomindax-db zonder argumenten toont het gebruik)\n";
    return 2;
  }
  // The pages take turns at the tables, so the threads gain nothing from
  // heaps of their own; with one, what a wide answer freed is used again by
  // the next thread instead of being kept per thread.
  mallopt(M_ARENA_MAX, 1);
  // Large blocks (the lists of a wide answer) always come from the system and
  // go back to it; glibc would otherwise raise this bound after the first
  // such answer and let the next one's growing lists pile up in the heap.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // Ctrl-C and SIGTERM are taken by one thread, which stops the server; the
  // server's threads, started after this, never see them.
  sigset_t stopping, before;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopping, &before);
  int code = 2;
  {
    WebServer server(o.Dir);
    std::string error;
    if (!server.Open(error)) {
      err << "serve: " << error << '\n';
    } else if (!server.Bind(o.Address, o.Port)) {
      err << "serve: kan niet luisteren op " << o.Address << " poort " << o.Port << '\n';
    } else {
      if (!loopback(o.Address))
        err << "serve: let op: de pagina's hebben geen wachtwoord; iedereen die " << o.Address
            << " bereikt, kan het handboek lezen\n";
      out << "Het handboek staat op " << url_of(o.Address, server.Port()) << " (Ctrl-C stopt)" << std::endl;
      std::atomic<bool> signalled{false}, finished{false};
      std::thread watcher([&] {
        int sig = 0;
        sigwait(&stopping, &sig);
        signalled = true;
        // A signal just before the server runs would find nothing to stop.
        while (!finished) {
          server.Stop();
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      });
      server.Listen();
      finished = true;
      if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
      watcher.join();
      code = 0;
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return code;
}
