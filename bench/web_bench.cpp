// tarvelomindax-db serve on the shipped handbook and on 99,999 species,
// side by side in one run: a species page and a compare page, each timed on
// both; 1,000 requests from 50 concurrent clients on the big one, every
// answer checked and the slowest noted; the widest pages once each (every
// species selected, the most similar, a search that fits most names); the
// server's peak memory against the tool's query on the same table.
//
//   tarvelo_web_bench TOOL SMALL_DB BIG_DB [--requests N]
//
// The databases are made beforehand (bench/README.md); the servers run as
// children of this program (serve --port 0) and are ended with SIGINT.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Server {
  pid_t Pid = 0;
  int Port = 0;
};

Server start(const std::string& tool, const std::string& db) {
  int out[2];
  if (::pipe(out) != 0) std::exit(1);
  Server s;
  s.Pid = ::fork();
  if (s.Pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(tool.c_str(), "tarvelomindax-db", "serve", db.c_str(), "--port", "0", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string line;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  const size_t colon = line.rfind(':');
  if (colon == std::string::npos) {
    std::fprintf(stderr, "serve %s did not start: %s\n", db.c_str(), line.c_str());
    std::exit(1);
  }
  s.Port = std::stoi(line.substr(colon + 1));
  return s;
}

// Peak resident memory of a running process, in KiB.
long peak_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void stop(const Server& s) {
  ::kill(s.Pid, SIGINT);
  int status = 0;
  ::waitpid(s.Pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "serve ended with status %d\n", status);
}

// Peak memory of the tool's query over the whole table, in KiB.
long query_peak_kib(const std::string& tool, const std::string& db) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execl(tool.c_str(), "tarvelomindax-db", "query", db.c_str(), "--eigenschap", "Duurzaamheidsklasse=1,2", "--near",
            "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

struct Timing {
  double Median, Max;
};

// The target fetched n times after a few unmeasured fetches.
Timing time_page(int port, const std::string& target, int n) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  std::vector<double> ms;
  for (int i = -5; i < n; ++i) {
    const Clock::time_point t = Clock::now();
    const httplib::Result r = client.Get(target.c_str());
    if (!r || r->status != 200) {
      std::fprintf(stderr, "%s: no answer 200\n", target.c_str());
      std::exit(1);
    }
    if (i >= 0) ms.push_back(ms_since(t));
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

struct Load {
  int Answered = 0;
  double Max = 0, Median = 0, Wall = 0;
};

// requests spread over 50 clients, each on its own connection per request:
// species pages of random numbers and compare pages of three of them.
Load load(int port, int requests, int species) {
  constexpr int kClients = 50;
  std::vector<std::vector<double>> ms(kClients);
  std::atomic<int> answered{0};
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      std::mt19937 random(static_cast<unsigned>(c + 1));
      std::uniform_int_distribution<int> number(1, species);
      for (int i = c; i < requests; i += kClients) {
        const std::string target = i % 4 == 3 ? "/vergelijk?soort=" + std::to_string(number(random)) +
                                                    "&soort=" + std::to_string(number(random)) +
                                                    "&soort=" + std::to_string(number(random))
                                              : "/soort/" + std::to_string(number(random));
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30);
        const Clock::time_point t = Clock::now();
        const httplib::Result r = client.Get(target.c_str());
        ms[static_cast<size_t>(c)].push_back(ms_since(t));
        if (r && r->status == 200) ++answered;
      }
    });
  for (std::thread& t : clients) t.join();
  Load l;
  l.Wall = ms_since(start);
  l.Answered = answered;
  std::vector<double> all;
  for (const auto& m : ms) all.insert(all.end(), m.begin(), m.end());
  std::sort(all.begin(), all.end());
  l.Max = all.back();
  l.Median = all[all.size() / 2];
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TOOL SMALL_DB BIG_DB [--requests N]\n", argv[0]);
    return 2;
  }
  const std::string tool = argv[1], small = argv[2], big = argv[3];
  const int requests = argc > 5 && std::string(argv[4]) == "--requests" ? std::atoi(argv[5]) : 1000;
  constexpr int kRepeats = 200;
  const std::string species = "/soort/32", compare = "/vergelijk?soort=32&soort=33&soort=31";

  Clock::time_point t = Clock::now();
  const Server s = start(tool, small);
  const double small_start = ms_since(t);
  t = Clock::now();
  const Server b = start(tool, big);
  const double big_start = ms_since(t);

  std::printf("serve start (database opened): handbook %.0f ms, 99,999 species %.0f ms\n", small_start, big_start);
  std::printf(
      "| page | handbook: median / max ms | 99,999 species: median / max ms | ratio of medians "
      "|\n|---|---:|---:|---:|\n");
  for (const std::string& target : {species, compare}) {
    // By turns, so that both see the same load of the machine.
    Timing ts{}, tb{};
    std::vector<double> small_ms, big_ms;
    for (int round = 0; round < 5; ++round) {
      const Timing a = time_page(s.Port, target, kRepeats / 5), c = time_page(b.Port, target, kRepeats / 5);
      small_ms.push_back(a.Median);
      big_ms.push_back(c.Median);
      ts.Max = std::max(ts.Max, a.Max);
      tb.Max = std::max(tb.Max, c.Max);
    }
    std::sort(small_ms.begin(), small_ms.end());
    std::sort(big_ms.begin(), big_ms.end());
    ts.Median = small_ms[2];
    tb.Median = big_ms[2];
    std::printf("| %s | %.2f / %.2f | %.2f / %.2f | %.2f |\n", target.c_str(), ts.Median, ts.Max, tb.Median, tb.Max,
                tb.Median / ts.Median);
  }
  const Load l = load(b.Port, requests, 99999);
  std::printf(
      "\n%d requests from 50 clients on 99,999 species: %d answered 200, median %.1f ms, slowest %.1f ms, "
      "all in %.0f ms\n",
      requests, l.Answered, l.Median, l.Max, l.Wall);
  // The widest answers once each, so that the peak below includes them.
  for (const std::string& target :
       {"/selectie?toon=1", "/selectie?e=18.1&e=18.2&bijna=1", "/soort/32/gelijk", "/?naam=a"}) {
    const Timing once = time_page(b.Port, target, 1);
    std::printf("%s on 99,999 species: %.0f ms\n", target.c_str(), once.Median);
  }
  const long server_kib = peak_kib(b.Pid), query_kib = query_peak_kib(tool, big);
  std::printf("peak memory on 99,999 species: serve %.1f MiB, query %.1f MiB, ratio %.2f\n", server_kib / 1024.0,
              query_kib / 1024.0, static_cast<double>(server_kib) / static_cast<double>(query_kib));
  stop(s);
  stop(b);
  return l.Answered == requests ? 0 : 1;
}
