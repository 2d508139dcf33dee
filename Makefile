# The entry points: `make run` starts the program, `make tools` builds pimtool
# and regtool beside it, `make test` runs every test.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/test
ARGS ?=

.PHONY: run tools test deps configure-run build-run build-test

deps:
	@sh tools/install-deps.sh

configure-run: deps
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTBX_WERROR=ON

# Only the program that `make run` starts.
build-run: configure-run
	cmake --build $(RUN_DIR) -j $(JOBS) --target tamberlinovex

run: build-run
	./$(RUN_DIR)/tamberlinovex $(ARGS)

tools: configure-run
	cmake --build $(RUN_DIR) -j $(JOBS) --target pimtool regtool
	@echo "built $(RUN_DIR)/tools/pimtool/pimtool and $(RUN_DIR)/regtool"

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTBX_WERROR=ON -DTBX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600
