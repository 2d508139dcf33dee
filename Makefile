# The two entry points: `make run` starts the program, `make test` runs every test.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/test
ARGS ?=

.PHONY: run test deps build-run build-test

deps:
	@sh tools/install-deps.sh

build-run: deps
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build-run
	./$(RUN_DIR)/tamberlinovex $(ARGS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DTBX_WERROR=ON -DTBX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600
