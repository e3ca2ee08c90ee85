#include "Classes/board/MyArmaturePool.h"

namespace {
MyArmaturePool* g_instance = nullptr;
}

MyArmaturePool* MyArmaturePool::SharedArmaturePool() {
    if (!g_instance) g_instance = new MyArmaturePool;
    return g_instance;
}

void MyArmaturePool::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
