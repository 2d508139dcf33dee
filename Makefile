# The entry points: `make run` starts the program, `make tools` builds pimtool
# and regtool beside it, `make test` runs every test.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/test
RELEASE_TEST_DIR := build/test-release
TSAN_DIR := build/test-tsan
ARGS ?=

.PHONY: run tools test deps configure-run build-run build-test build-test-release build-test-tsan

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

# The suite again as the program ships (optimised, no sanitizers): a test that
# passes only while the program is slow fails there.
build-test-release: deps
	cmake -S . -B $(RELEASE_TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTBX_WERROR=ON
	cmake --build $(RELEASE_TEST_DIR) -j $(JOBS)

# The renderer's two-thread tests (label tsan) under ThreadSanitizer.
build-test-tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DTBX_TSAN=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target views_render_tsan_render_abandon_test views_render_tsan_handoff_test \
	  views_render_tsan_render_session_test views_render_tsan_store_restart_test tamberlinovex pimtool

test: build-test build-test-release build-test-tsan
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600
	cd $(RELEASE_TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600
	cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600 -L tsan
