// cook-estimate: the level difficulty estimator (see EstimateCommand.h and content/README.md).
#include "tools/estimate/EstimateCommand.h"

int main(int argc, char** argv) {
    return EstimateCommand::main(argc, argv);
}
