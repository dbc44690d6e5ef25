// The pages are set with cairo in DejaVu Sans Mono, which has the line, box
// and block glyphs of code page 437. Every character is placed on its own at
// the head position the printer would have, so double width, condensed and
// elite keep their columns; bold and italics take the bold and oblique faces.
#include "cli/pdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "print/codes.h"
#include "print/printed_page.h"
#include "print/printers.h"

namespace {

constexpr double A4Width = 595.276, A4Height = 841.890;  // points
constexpr double Point = 72.0;                             // points an inch
constexpr double LinePitch = 12.0;                        // six lines an inch
constexpr double FontSize = 11.0;
constexpr double MinMargin = 24.0;                        // points above and below the page's lines
constexpr double ScriptScale = 0.65;
constexpr const char* Font = "DejaVu Sans Mono";

double left_margin() { return (A4Width - 8.0 * Point) / 2; }  // 80 columns of pica across

// Six lines an inch fit 66 lines on A4; a longer page is set closer and in a
// smaller face, so that none of its lines falls off the sheet.
struct PageLayout {
  double Top, Pitch, FontSize;
};
PageLayout page_layout(int lines) {
  const double pitch = std::min(LinePitch, (A4Height - 2 * MinMargin) / lines);
  return {(A4Height - lines * pitch) / 2, pitch, FontSize * pitch / LinePitch};
}

void draw_char(cairo_t* cr, const PrintedChar& c, const PageLayout& page, double glyph_advance) {
  const double x = left_margin() + c.X * Point, cell = c.Width * Point;
  const double baseline = page.Top + (c.Line + 0.8) * page.Pitch, size = page.FontSize;
  const PrintStyle& s = c.Style;
  if (c.Ch != ' ') {
    cairo_select_font_face(cr, Font, s.Italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           s.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    const bool script = s.Superscript || s.Subscript;
    const double height = script ? size * ScriptScale : size;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, cell / glyph_advance * (script ? ScriptScale : 1.0), height);
    cairo_set_font_matrix(cr, &m);
    const double shift = s.Superscript ? -0.35 * size : s.Subscript ? 0.15 * size : 0;
    const double drawn = script ? cell * ScriptScale : cell;
    std::string text;
    Append_Utf8(text, Cp437_To_Unicode(c.Ch));
    cairo_move_to(cr, x + (cell - drawn) / 2, baseline + shift);
    cairo_show_text(cr, text.c_str());
  }
  if (s.Underline) {
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, x, baseline + 2);
    cairo_line_to(cr, x + cell, baseline + 2);
    cairo_stroke(cr);
  }
}

// A named stream must be a regular file: a FIFO would keep the command
// waiting and a directory has no bytes ("-" reads a pipe).
std::string read_stream(const std::string& name, std::string& bytes) {
  if (name == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
    return "";
  }
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return "kan niet worden gelezen (" + std::string(std::strerror(errno)) + ")";
  if (S_ISDIR(st.st_mode)) return "is een map, geen afgedrukte stroom";
  if (!S_ISREG(st.st_mode)) return "is geen gewoon bestand (gebruik - om van standaardinvoer te lezen)";
  std::ifstream in(name, std::ios::binary);
  if (!in) return "kan niet worden gelezen";
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return "kan niet worden gelezen";
  return "";
}

// Where the PDF goes: a regular file is written beside its place and renamed
// over it at the end, so a failure leaves no half-written PDF (and an older
// one as it was); a device or pipe given as the target is written straight.
class PdfTarget {
 public:
  explicit PdfTarget(const std::string& name) : name_(name) {}
  ~PdfTarget() {
    if (fd_ >= 0) ::close(fd_);
    if (!beside_.empty()) ::unlink(beside_.c_str());
  }
  PdfTarget(const PdfTarget&) = delete;
  PdfTarget& operator=(const PdfTarget&) = delete;

  std::string Open() {
    struct stat st;
    const bool there = ::stat(name_.c_str(), &st) == 0;
    if (there && S_ISDIR(st.st_mode)) return "is een map";
    if (there && !S_ISREG(st.st_mode)) {
      fd_ = ::open(name_.c_str(), O_WRONLY | O_CLOEXEC);
      return fd_ < 0 ? Failure("kan niet worden geopend") : "";
    }
    const std::filesystem::path path(name_);
    std::string beside = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(beside.data());
    if (fd_ < 0) return Failure("kan niet worden gemaakt");
    beside_ = beside;
    ::fchmod(fd_, 0644 & ~CurrentUmask());
    return "";
  }
  static cairo_status_t Write(void* self, const unsigned char* data, unsigned int length) {
    auto* t = static_cast<PdfTarget*>(self);
    while (length > 0) {
      const ssize_t n = ::write(t->fd_, data, length);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        t->errno_ = n < 0 ? errno : ENOSPC;
        return CAIRO_STATUS_WRITE_ERROR;
      }
      data += n;
      length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
  }
  // The error of a failed write, if any ("" when none happened).
  std::string WriteError() const { return errno_ ? FailureOf("kan niet worden geschreven", errno_) : ""; }
  std::string Finish() {
    if (beside_.empty()) return ::close(std::exchange(fd_, -1)) == 0 ? "" : Failure("kan niet worden geschreven");
    if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0) return Failure("kan niet worden geschreven");
    if (::rename(beside_.c_str(), name_.c_str()) != 0) return Failure("kan niet op zijn plaats worden gezet");
    beside_.clear();
    return "";
  }

 private:
  static mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }
  static std::string FailureOf(const std::string& what, int err) {
    return what + " (" + std::strerror(err) + ")";
  }
  std::string Failure(const std::string& what) const { return FailureOf(what, errno); }

  std::string name_, beside_;
  int fd_ = -1;
  int errno_ = 0;
};

// Sets the pages; cairo's status at the end.
cairo_status_t draw_pages(cairo_surface_t* surface, const std::vector<PrintedPage>& pages,
                          const PrinterCodeSet& codes) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The advance of the font at one point, so that a character fills its cell.
  cairo_select_font_face(cr, Font, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "M", &extents);
  const double glyph_advance = extents.x_advance > 0 ? extents.x_advance : 0.6;
  const PageLayout layout = page_layout(codes.PageLength > 0 ? codes.PageLength : 66);
  for (const PrintedPage& page : pages) {
    for (const PrintedChar& c : page.Chars) draw_char(cr, c, layout, glyph_advance);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  return cairo_surface_status(surface);
}

}  // namespace

int RenderPdfCommand(const std::string& stream, const std::string& pdf, const std::string& dir,
                       std::ostream& err) {
  std::string bytes;
  if (const std::string fault = read_stream(stream, bytes); !fault.empty()) {
    err << stream << ": " << fault << '\n';
    return 1;
  }
  if (bytes.empty()) {
    err << stream << ": de stroom is leeg; er is niets om af te drukken\n";
    return 1;
  }
  if (!dir.empty() && !std::filesystem::is_directory(dir)) {
    err << dir << ": geen map\n";
    return 1;
  }
  const PrinterCodeSet codes = dir.empty() ? DefaultPrinterCodes() : StoredPrinterCodes(dir);
  const std::vector<PrintedPage> pages = InterpretStream(bytes, codes);

  PdfTarget target(pdf);
  if (const std::string fault = target.Open(); !fault.empty()) {
    err << pdf << ": " << fault << '\n';
    return 1;
  }
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(PdfTarget::Write, &target, A4Width, A4Height);
  const cairo_status_t status = draw_pages(surface, pages, codes);
  cairo_surface_destroy(surface);
  // The font caches live until here; a tool that ends leaves nothing behind.
  cairo_debug_reset_static_data();
  FcFini();
  std::string fault = target.WriteError();
  if (fault.empty() && status != CAIRO_STATUS_SUCCESS)
    fault = std::string("de PDF kan niet worden gemaakt (cairo: ") + cairo_status_to_string(status) + ")";
  if (fault.empty()) fault = target.Finish();
  if (fault.empty()) return 0;
  err << pdf << ": " << fault << '\n';
  return 1;
}
