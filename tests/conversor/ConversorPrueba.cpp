// A converter for the tests of the assistants. It records its arguments, working folder
// and process id in "<its name>.args" beside itself, then does what "<its name>.modo"
// says: "1" writes the hand-shake 1 and stays running until it is ended; "-1" and "0"
// write that value and end; "nada" ends without writing; "duerme" stays running
// without writing. The hand-shake goes into Tavimero.ini of the folder above its own
// (the program folder), rewritten whole through a temporary file.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path yo = fs::absolute(argv[0]);
  const fs::path carpeta = yo.parent_path();
  const fs::path programa = carpeta.parent_path();
  const std::string nombre = yo.filename().string();

  std::string modo = "1";
  if (std::ifstream in(carpeta / (nombre + ".modo")); in) {
    modo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    while (!modo.empty() && (modo.back() == '\n' || modo.back() == '\r')) modo.pop_back();
  }
  {
    std::ofstream args(carpeta / (nombre + ".args"));
    for (int i = 1; i < argc; ++i) args << argv[i] << "\n";
    args << "cwd=" << fs::current_path().string() << "\n";
    args << "pid=" << getpid() << "\n";
  }
  auto espera = [] { std::this_thread::sleep_for(std::chrono::seconds(30)); };
  if (modo == "nada") return 0;
  if (modo == "duerme") {
    espera();
    return 0;
  }
  const fs::path ini = programa / "Tavimero.ini";
  const fs::path temporal = programa / "Tavimero.ini.tmp";
  {
    std::ofstream out(temporal, std::ios::binary);
    out << "[Transformadores]\r\nTransformado=" << modo << "\r\n";
  }
  fs::rename(temporal, ini);
  if (modo == "1") espera();
  return 0;
}
