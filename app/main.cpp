#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("usage: gallop [--headless]");
      return 0;
    }
  }
  std::puts("gallop: no scenes yet");
  return 0;
}
