#include <cstdio>

int main() {
    std::puts("isle");
    return 0;
}
