      program w
      integer unused
      end
