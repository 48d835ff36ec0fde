# Thin wrapper around CMake; see README.md.
BUILD    ?= build
SANBUILD ?= build-sanitize
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all tavro test sanitize demo bench install fuzz clean builddebs testdebs

all: tavro

# Debian packages that the build and the tests need, installed when missing
# (as root, as on a fresh machine and in CI); elsewhere they are named. The
# browser test renders the report in chromium, with a Japanese font for its
# screenshot, and skips itself where no browser could be had.
BUILD_DEBS := nlohmann-json3-dev
TEST_DEBS  := python3-jsonschema chromium
define install_debs
	@missing=""; \
	for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$(2)" ] && ! fc-list :lang=ja 2>/dev/null | grep -q .; then missing="$$missing $(2)"; fi; \
	if [ -n "$$missing" ]; then \
		if [ "$$(id -u)" = 0 ] && command -v apt-get >/dev/null; then \
			echo "make: installing$$missing"; \
			{ apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; } \
				|| echo "make: could not install$$missing"; \
		else echo "make: missing Debian packages:$$missing (apt-get install them as root)"; fi; \
	fi
endef

builddebs:
	$(call install_debs,$(BUILD_DEBS))

testdebs:
	$(call install_debs,$(TEST_DEBS),fonts-ipafont-gothic)

$(BUILD)/Makefile: | builddebs
	cmake -S . -B $(BUILD)

tavro: builddebs $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

test: tavro testdebs
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(SANBUILD)/Makefile: | builddebs
	cmake -S . -B $(SANBUILD) -DTAVRO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

sanitize: builddebs testdebs $(SANBUILD)/Makefile
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# Timings of whole runs on generated tournaments, built for speed.
RELBUILD ?= build-release
bench:
	cmake -S . -B $(RELBUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELBUILD) -j $(JOBS) >/dev/null
	bash bench/run.sh $(RELBUILD)

# The program and its manual page under $(DESTDIR)$(PREFIX).
PREFIX ?= /usr/local
install: tavro
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The fuzz targets, built with clang apart from the program's build, each run
# for FUZZ_SECONDS seconds from its seed corpus (fuzz/README.md).
FUZZBUILD    ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 4
fuzz:
	sh fuzz/toolchain.sh
	cmake -S fuzz -B $(FUZZBUILD) -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run.sh $(FUZZBUILD)

# The tour of the sample tournament; the build stays quiet unless it fails.
# The report of its check run is kept in $(BUILD)/demo.
demo: builddebs
	@mkdir -p $(BUILD)/demo
	@{ cmake -S . -B $(BUILD) && cmake --build $(BUILD) -j $(JOBS) --target tavro; } > $(BUILD)/demo-build.log 2>&1 \
		|| { cat $(BUILD)/demo-build.log; echo "make demo: the build failed; its log is $(BUILD)/demo-build.log"; exit 1; }
	@sh samples/demo.sh $(abspath $(BUILD)/tavro) $(abspath $(BUILD)/demo)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(RELBUILD) $(FUZZBUILD)
